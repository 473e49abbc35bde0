// The tool bar's commands, one row each in the order of their buttons. The
// buttons, their keys and tooltips and the dispatch of a click are made from
// this one table; the key tables of docs/keyboard.md and of the help page are
// written after it (tests/mainwindow/ToolBarCommandsTest compares them).
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <array>
#include <span>

class ScheduleController;

class ToolBarCommands {
public:
    enum class Id {
        NewEntry,
        ChangeEntry,
        DeleteEntry,
        WeekBack,
        WeekForward,
        Today,
        Print,
        Help,
        About,
        Exit
    };

    struct Command {
        Id id;
        bool startsGroup; // a separator goes before its button
        int picture;      // in the skin's tool-bar image group
        const char* name; // the button's stored text; the tooltip names it with the key
        const char* caption;
        // The first is named in the tooltip; Qt::Key_unknown fills the rest.
        std::array<QKeyCombination, 2> keys;
        void (ScheduleController::*run)();
    };

    static std::span<const Command> all();
    // The tool bar's index of the command's button (separators count).
    static int buttonIndex(Id id);
    // The command of a tool-bar index; null for a separator and past the last button.
    static const Command* atButton(int index);
    static QList<QKeySequence> keysOf(const Command& command);
    static QString tooltipOf(const Command& command);
};
