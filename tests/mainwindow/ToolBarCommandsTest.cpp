// The pages that list the tool bar's keys say what the tool bar's table does:
// the key table of docs/keyboard.md and the help page's line of keys.
#include "mainwindow/internal/ToolBarCommands.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A file that can't be opened is recorded as a failure and read as empty text, so the test goes on
// and its comparison fails as well.
QString read(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// As the pages write a key: the arrows as arrows, Delete in full.
QString keyText(const QKeySequence& key) {
    // Anchored at the end as a whole word, so only a final Del is spelled out: Ctrl+Del becomes
    // Ctrl+Delete.
    static const QRegularExpression del(QStringLiteral("\\bDel$"));
    return key.toString(QKeySequence::PortableText)
        .replace(QStringLiteral("Left"), QStringLiteral("←"))
        .replace(QStringLiteral("Right"), QStringLiteral("→"))
        .replace(del, QStringLiteral("Delete"));
}

QString keysText(const ToolBarCommands::Command& command, const QString& between) {
    QStringList keys;
    for (const QKeySequence& key : ToolBarCommands::keysOf(command))
        keys << keyText(key);
    return keys.join(between);
}

// The rows of the first table under the heading row given, as lists of cells.
QList<QStringList> tableRows(const QString& page, const QString& headingRow) {
    QList<QStringList> rows;
    const QStringList lines = page.split(u'\n');
    // The heading has to match a whole line exactly, spaces included; otherwise no rows are
    // returned.
    qsizetype at = lines.indexOf(headingRow);
    if (at < 0)
        return rows;
    // Skips the heading and the rule line below it, then reads up to the first line that doesn't
    // start with a bar.
    for (at += 2; at < lines.size() && lines[at].startsWith(u'|'); ++at) {
        QStringList cells = lines[at].split(u'|');
        // Splitting "| a | b | c |" gives five parts, the outer two empty; mid(1, 3) keeps the
        // three cells.
        cells = cells.mid(1, cells.size() - 2);
        for (QString& cell : cells)
            cell = cell.trimmed();
        rows << cells;
    }
    return rows;
}

} // namespace

TEST(ToolBarCommands, TheKeyboardPagesTableIsTheToolBarsTable) {
    const QList<QStringList> documented =
        tableRows(read(QStringLiteral(SCHEDULE_SOURCE_DIR "/docs/keyboard.md")),
                  QStringLiteral("| button | command (tooltip) | key |"));
    QList<QStringList> built;
    for (const ToolBarCommands::Command& command : ToolBarCommands::all())
        built << QStringList{QString::fromUtf8(command.caption), QString::fromUtf8(command.name),
                             keysText(command, QStringLiteral(", "))};
    // Lists compare in order, so a row in the wrong place fails just like a wrong text.
    EXPECT_EQ(documented, built);
}

TEST(ToolBarCommands, TheHelpPageNamesEveryCommandsKeys) {
    const QString page = read(QStringLiteral(SCHEDULE_SOURCE_DIR "/refhost/libs/helpview/help/008_01.html"));
    QStringList keys;
    for (const ToolBarCommands::Command& command : ToolBarCommands::all())
        keys << keysText(command, QStringLiteral(" 或 ")) + u' ' + QString::fromUtf8(command.caption);
    // The colon before and the full stop after tie the match to the complete list, so an extra
    // command at either end of the page's line fails too.
    EXPECT_TRUE(page.contains(QStringLiteral("：") + keys.join(QStringLiteral("，")) + QStringLiteral("。")))
        << keys.join(QStringLiteral("，")).toStdString();
}

TEST(ToolBarCommands, EveryButtonIndexRunsItsCommandAndSeparatorsNone) {
    int buttons = 0;
    int separators = 0;
    for (const ToolBarCommands::Command& command : ToolBarCommands::all()) {
        const int index = ToolBarCommands::buttonIndex(command.id);
        // Compares addresses, so atButton() has to return the very element that all() holds, not
        // an equal copy.
        ASSERT_EQ(ToolBarCommands::atButton(index), &command) << command.name;
        if (command.startsGroup) {
            ++separators;
            EXPECT_EQ(ToolBarCommands::atButton(index - 1), nullptr) << command.name;
        }
        // Separators take up indexes as well. If the second of three commands starts a group, the
        // commands are at 0, 2 and 3, and index 1 is the separator.
        EXPECT_EQ(index, buttons + separators) << command.name;
        EXPECT_FALSE(ToolBarCommands::keysOf(command).isEmpty()) << command.name;
        ++buttons;
    }
    EXPECT_EQ(ToolBarCommands::atButton(-1), nullptr);
    // The total of buttons and separators is the first index past the end.
    EXPECT_EQ(ToolBarCommands::atButton(buttons + separators), nullptr);
}
