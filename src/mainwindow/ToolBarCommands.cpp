/*
 * Keeps the tool bar's commands in one table, in button order, and derives positions, lookups,
 * shortcuts and tooltips from it. A row with startsGroup has a separator before it that takes an
 * index of its own, so buttonIndex and atButton must count separators alike.
 */
#include "mainwindow/internal/ToolBarCommands.h"

#include "mainwindow/ScheduleController.h"

// The keys are fixed rather than the platform theme's, which differ from desktop
// to desktop and leave some commands without any.
std::span<const ToolBarCommands::Command> ToolBarCommands::all() {
    using S = ScheduleController;
    // Being constexpr, the table is ready before any dynamic initialisation, which
    // ScheduleController::printButtonIndex relies on when it is computed at start-up.
    static constexpr Command table[] = {
        {Id::NewEntry, false, 89, "新建日程", "新建", {Qt::CTRL | Qt::Key_N}, &S::newEntryCommand},
        {Id::ChangeEntry, false, 90, "修改日程", "修改", {Qt::Key_F2}, &S::changeEntryCommand},
        {Id::DeleteEntry, false, 86, "删除日程", "删除", {Qt::Key_Delete}, &S::deleteEntryCommand},
        {Id::WeekBack, true, 87, "上周", "上周", {Qt::ALT | Qt::Key_Left}, &S::weekBackCommand},
        {Id::WeekForward, false, 88, "下周", "下周", {Qt::ALT | Qt::Key_Right}, &S::weekForwardCommand},
        {Id::Today, false, 85, "今天", "今天", {Qt::CTRL | Qt::Key_T}, &S::todayCommand},
        {Id::Print, true, 3, "打印", "打印", {Qt::CTRL | Qt::Key_P}, &S::printCommand},
        {Id::Help, false, 0, "帮助", "帮助", {Qt::Key_F1}, &S::helpCommand},
        {Id::About, false, 4, "关于", "关于", {Qt::CTRL | Qt::Key_F1}, &S::aboutCommand},
        {Id::Exit, false, 9, "退出", "退出", {Qt::CTRL | Qt::Key_Q, Qt::ALT | Qt::Key_X}, &S::exitCommand},
    };
    return table;
}

int ToolBarCommands::buttonIndex(Id id) {
    int index = 0;
    for (const Command& command : all()) {
        // For Print: Today is 6, its separator takes 7, so the result is 8.
        if (command.startsGroup)
            ++index;
        if (command.id == id)
            return index;
        ++index;
    }
    return -1;
}

const ToolBarCommands::Command* ToolBarCommands::atButton(int index) {
    int at = 0;
    for (const Command& command : all()) {
        // The increment happens whether or not the index matches, so the separator is counted
        // either way: index 3 gives null and index 4 gives WeekBack.
        if (command.startsGroup && at++ == index)
            return nullptr;
        if (at++ == index)
            return &command;
    }
    return nullptr;
}

QList<QKeySequence> ToolBarCommands::keysOf(const Command& command) {
    QList<QKeySequence> keys;
    for (const QKeyCombination key : command.keys)
        if (key.key() != Qt::Key_unknown)
            keys.append(QKeySequence(key));
    return keys;
}

QString ToolBarCommands::tooltipOf(const Command& command) {
    const QString name = QString::fromUtf8(command.name);
    const QList<QKeySequence> keys = keysOf(command);
    // Just the first key is shown: Exit names Ctrl+Q but not Alt+X.
    return keys.isEmpty()
               ? name
               : QStringLiteral("%1（%2）").arg(name, keys.first().toString(QKeySequence::NativeText));
}
