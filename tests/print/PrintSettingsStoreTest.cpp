/*
 * Saves print settings through PrintSettingsStore and reads them back, then feeds the store
 * missing, foreign, garbled and unwritable files to fix what loading and saving report in each
 * case. The fixture points XDG_CONFIG_HOME at a temporary folder before a test asks for the path,
 * so the user's own settings stay out of reach. Contents come in through save, writeRaw or plain
 * file writes, and are checked either through a newly made store or through readRaw, which goes
 * round the store's own reader. Throughout, the ID value decides whether load restores anything: 1
 * does, 0 and the other texts tried here do not.
 */
#include "print/PrintSettingsStore.h"
#include "RawStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a configuration folder of its own.
class PrintSettingsStoreTest : public ::testing::Test {
protected:
    // The folder is checked before the variable is touched: without a valid folder the path would
    // lead nowhere useful. The old value is taken first, since TearDown needs it and qputenv
    // overwrites it for the whole process.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", previous); }

    // Writes values straight into the store, as another program or a hand edit would.
    void writeRaw(const QList<QPair<QString, QVariant>>& values) {
        // A fatal check in a helper leaves just the helper. The calling test runs on, already
        // marked as failed.
        ASSERT_EQ(writeRawStore(values), QSettings::NoError);
    }
    // Opens the file anew on each call and reads it without the store's rules for types. The group
    // must be the one writeRawStore uses. A missing name gives an invalid QVariant, which turns
    // into 0 or an empty text, so a check against 0 alone does not prove that the name was
    // written.
    QVariant readRaw(const QString& name) {
        QSettings raw(PrintSettingsStore::iniFilePath(), QSettings::IniFormat);
        raw.beginGroup(QStringLiteral("software/打印设置"));
        return raw.value(name);
    }

    QTemporaryDir folder;
    QByteArray previous;
};

// Fills the settings with values that are easy to lose on the way: -1, a black of 0, the largest
// colour 0xFFFFFF and a null text. defaultColours, builtInColours and customColumns stay as
// constructed, and the round trip expects them false.
PrintSettings everyValue() {
    PrintSettings s;
    s.title = QStringLiteral("日程查询");
    s.header = QStringLiteral("左|中|右");
    s.footer = QStringLiteral("第一|第二");
    // Quotes, commas, semicolons and equals signs all mean something in an INI file. Unescaped,
    // the comma would split the text into a list and the semicolon could start a comment.
    s.remark = QStringLiteral("备注 \"引号\", 逗号; = 等号");
    s.pageNumberPosition = 5;
    s.paper = -1;
    s.fontSize = QStringLiteral("35");
    // Qt compares a null and an empty QString as equal, so the check on this field accepts either
    // one after reading.
    s.rowsPerPage = QString();
    s.serialColumn = true;
    s.centre = false;
    s.orientation = 1;
    s.customRows = true;
    s.headingRowColour = 0x0000FF;
    s.oddRowColour = 0x00FF00;
    s.evenRowColour = 0xFF0000;
    s.headingColumnColour = 0xFFFFFF;
    s.oddColumnColour = 0;
    s.evenColumnColour = 0x123456;
    return s;
}

} // namespace

TEST_F(PrintSettingsStoreTest, LivesInTheUsersConfigurationFolder) {
    EXPECT_EQ(PrintSettingsStore::iniFilePath(), QDir(folder.path()).filePath("schedule/print-settings.ini"));
}

// Having no file yet is not a failure: access is true and has no reason text, though settings is
// empty. A caller can thus tell a first run from a store that cannot be read.
TEST_F(PrintSettingsStoreTest, FirstRunRestoresNothing) {
    PrintSettingsStore store;
    const PrintSettingsStore::Loaded loaded = store.load();
    EXPECT_FALSE(loaded.settings);
    EXPECT_TRUE(loaded.access);
    EXPECT_TRUE(loaded.access.reasonText().isEmpty());
}

TEST_F(PrintSettingsStoreTest, EveryValueReadsBackExactlyWithItsType) {
    PrintSettingsStore store;
    ASSERT_TRUE(store.save(everyValue()));
    // A second store object does the reading, so nothing kept in the object that saved can pass
    // for a value from the file.
    const std::optional<PrintSettings> back = PrintSettingsStore().load().settings;
    ASSERT_TRUE(back);
    const PrintSettings want = everyValue();
    EXPECT_EQ(back->title, want.title);
    EXPECT_EQ(back->header, want.header);
    EXPECT_EQ(back->footer, want.footer);
    EXPECT_EQ(back->remark, want.remark);
    EXPECT_EQ(back->pageNumberPosition, 5);
    EXPECT_EQ(back->paper, -1);
    EXPECT_EQ(back->fontSize, want.fontSize);
    EXPECT_EQ(back->rowsPerPage, QString());
    EXPECT_TRUE(back->serialColumn);
    EXPECT_FALSE(back->centre);
    EXPECT_EQ(back->orientation, 1);
    EXPECT_FALSE(back->defaultColours);
    EXPECT_FALSE(back->builtInColours);
    EXPECT_TRUE(back->customRows);
    EXPECT_FALSE(back->customColumns);
    EXPECT_EQ(back->headingRowColour, 0x0000FF);
    EXPECT_EQ(back->oddRowColour, 0x00FF00);
    EXPECT_EQ(back->evenRowColour, 0xFF0000);
    EXPECT_EQ(back->headingColumnColour, 0xFFFFFF);
    EXPECT_EQ(back->oddColumnColour, 0);
    EXPECT_EQ(back->evenColumnColour, 0x123456);
    // Booleans as the texts, integers as integers.
    EXPECT_EQ(readRaw(QStringLiteral("增加序号")).toString(), QStringLiteral("真"));
    EXPECT_EQ(readRaw(QStringLiteral("居中打印")).toString(), QStringLiteral("假"));
    EXPECT_EQ(readRaw(QStringLiteral("纸张")).toString(), QStringLiteral("-1"));
}

TEST_F(PrintSettingsStoreTest, NotKeptWritesOnlyIdAndLeavesOlderValuesUnread) {
    PrintSettingsStore store;
    ASSERT_TRUE(store.save(everyValue()));
    // Sets ID to 0 and leaves the rest in place. The title from the first save is still in the
    // file afterwards, but load stops at the ID and restores none of it.
    ASSERT_TRUE(store.saveNotKept());
    EXPECT_EQ(readRaw(QStringLiteral("ID")).toInt(), 0);
    EXPECT_EQ(readRaw(QStringLiteral("标题")).toString(), QStringLiteral("日程查询"));
    EXPECT_FALSE(store.load().settings);
}

// Qt keeps a read settings file by its size and millisecond time: a save
// within the millisecond of the one before, of the same size, must still be
// read as new. The replaced file's time set ahead stands in for that moment.
TEST_F(PrintSettingsStoreTest, AReplacementIsReadAsNewWhateverTheReplacedFilesTime) {
    PrintSettingsStore store;
    ASSERT_TRUE(store.save(everyValue()));
    const QString path = PrintSettingsStore::iniFilePath();
    const QDateTime ahead = QDateTime::currentDateTime().addSecs(3600);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // setFileTime works on an open file, hence the block: it closes the file again before the
        // settings are read.
        ASSERT_TRUE(file.setFileTime(ahead, QFileDevice::FileModificationTime));
    }
    // This read matters beyond its check: it makes Qt hold the file's contents under the time set
    // ahead. Without it the last read would have nothing stale to fall back on and the test would
    // prove nothing.
    EXPECT_EQ(readRaw(QStringLiteral("ID")).toInt(), 1);
    ASSERT_TRUE(store.saveNotKept());
    // The new file must be later than the one it replaces, not merely later than now. Here the old
    // time is an hour ahead, so the clock alone would give a time that is too early.
    EXPECT_GT(QFileInfo(path).lastModified(), ahead);
    EXPECT_EQ(readRaw(QStringLiteral("ID")).toInt(), 0);
}

TEST_F(PrintSettingsStoreTest, OnlyTheExactTrueTextIsTrue) {
    // Near misses for the true text: the number 1 as text and as integer, the English word, and
    // the right character with a space behind it. QSettings quotes a value that ends in a space,
    // so the space survives and the comparison sees it.
    writeRaw({{"ID", 1},
              {"增加序号", "1"},
              {"居中打印", "true"},
              {"默认色", "真 "},
              {"自配色", "真"},
              {"自定义行", 1}});
    const std::optional<PrintSettings> back = PrintSettingsStore().load().settings;
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->serialColumn);
    EXPECT_FALSE(back->centre);
    EXPECT_FALSE(back->defaultColours);
    EXPECT_TRUE(back->builtInColours);
    EXPECT_FALSE(back->customRows);
    EXPECT_FALSE(back->customColumns); // missing
}

TEST_F(PrintSettingsStoreTest, WrongTypesReadAsNothingMissingAsZero) {
    // Three kinds of bad value: texts where a number belongs, a negative colour, and 0x1000000,
    // one above the largest colour 0xFFFFFF. They are refused one by one, and the rest of the
    // settings still load.
    writeRaw(
        {{"ID", 1}, {"纸张", "abc"}, {"页号位置", 99}, {"行标", -5}, {"奇行", 0x1000000}, {"偶行", "x"}});
    const std::optional<PrintSettings> back = PrintSettingsStore().load().settings;
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->paper);
    EXPECT_EQ(back->pageNumberPosition, 99); // the dialog refuses indexes out of its lists
    EXPECT_EQ(back->orientation, 0);         // missing
    EXPECT_FALSE(back->headingRowColour);
    EXPECT_FALSE(back->oddRowColour);
    EXPECT_FALSE(back->evenRowColour);
    EXPECT_EQ(back->oddColumnColour, 0); // missing
    EXPECT_EQ(back->title, QString());

    // Texts that a looser test would take for 1: a number parser that stops at the x, a boolean
    // reading, a check for non-zero. The last is empty. Each is written over the file of the round
    // before, so the other values are there to be restored if the ID were accepted.
    for (const char* id : {"1x", "true", "2", ""}) {
        writeRaw({{"ID", QString::fromUtf8(id)}});
        EXPECT_FALSE(PrintSettingsStore().load().settings) << id;
    }
}

TEST_F(PrintSettingsStoreTest, UnreadableStoreRestoresNothingAndSavingSaysSo) {
    // A folder where the file should be: neither readable nor writable, even for root.
    ASSERT_TRUE(QDir().mkpath(PrintSettingsStore::iniFilePath()));
    PrintSettingsStore store;
    const PrintSettingsStore::Loaded loaded = store.load();
    EXPECT_FALSE(loaded.settings);
    // Like a first run this restores nothing, but here a reason is given. That text is what tells
    // the two apart.
    EXPECT_FALSE(loaded.access.reasonText().isEmpty());
    const SettingsAccess saved = store.save(everyValue());
    EXPECT_FALSE(saved);
    EXPECT_TRUE(saved.reasonText().contains(QStringLiteral("print-settings.ini")));
    EXPECT_FALSE(store.saveNotKept());
}

TEST_F(PrintSettingsStoreTest, FolderThatCannotBeMadeFailsTheSave) {
    // An empty plain file takes the name the folder needs, so the folder cannot be created and the
    // save has to report it.
    QFile blocker(QDir(folder.path()).filePath("schedule"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PrintSettingsStore store;
    const SettingsAccess saved = store.save(everyValue());
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.reasonText().isEmpty());
}

TEST_F(PrintSettingsStoreTest, GarbledFileIsReplacedByTheNextSave) {
    ASSERT_TRUE(QDir().mkpath(QDir(folder.path()).filePath("schedule")));
    QFile garbled(PrintSettingsStore::iniFilePath());
    ASSERT_TRUE(garbled.open(QIODevice::WriteOnly));
    // A group heading without its closing bracket, bytes that are not valid UTF-8, and a line with
    // an empty key.
    garbled.write("[software\n\x01\xff\xfe=\n=x\n");
    garbled.close();
    PrintSettingsStore store;
    EXPECT_FALSE(store.load().settings);
    // Contents that cannot be parsed must not block saving, or one damaged file would keep the
    // settings from ever being stored again.
    const SettingsAccess saved = store.save(everyValue());
    EXPECT_TRUE(saved) << saved.reasonText().toStdString();
    const std::optional<PrintSettings> back = PrintSettingsStore().load().settings;
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, QStringLiteral("日程查询"));
}

// A file another program left with a line QSettings cannot read: this save
// goes through, and says so; the values read back, the other lines' values too.
TEST_F(PrintSettingsStoreTest, ASaveTellsItsOwnOutcomeNotAnEarlierRead) {
    writeRaw({{"ID", 1}, {"标题", "旧"}});
    QFile file(PrintSettingsStore::iniFilePath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    // The keyless line makes QSettings report a format error on reading. The group after it shows
    // whether a save carries over what belongs to others.
    file.write("=no key here\n[other]\nkept=yes\n");
    file.close();
    PrintSettingsStore store;
    // The result is dropped on purpose: the call is here to meet the bad line first, so that an
    // error remembered from reading could show up in the save's answer.
    store.load();
    const SettingsAccess saved = store.save(everyValue());
    EXPECT_TRUE(saved) << saved.reasonText().toStdString();
    EXPECT_TRUE(saved.reasonText().isEmpty());
    const SettingsAccess notKept = store.saveNotKept();
    EXPECT_TRUE(notKept) << notKept.reasonText().toStdString();
    EXPECT_EQ(readRaw(QStringLiteral("ID")).toInt(), 0);
    EXPECT_EQ(readRaw(QStringLiteral("标题")).toString(), QStringLiteral("日程查询"));
    QSettings raw(PrintSettingsStore::iniFilePath(), QSettings::IniFormat);
    EXPECT_EQ(raw.value(QStringLiteral("other/kept")).toString(), QStringLiteral("yes"));
    // The file now parses without error, so the bad line did not survive the rewrite, while the
    // other group's value did.
    EXPECT_EQ(raw.status(), QSettings::NoError);
    // Nothing left beside it.
    EXPECT_EQ(QDir(QFileInfo(PrintSettingsStore::iniFilePath()).absolutePath())
                  .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("print-settings.ini")});
}

// The store's name as a link to another file: the link is replaced by the
// store, the file it pointed to stays as it was.
TEST_F(PrintSettingsStoreTest, ALinkAtTheStoresNameNeverWritesThroughIt) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(PrintSettingsStore::iniFilePath()).absolutePath()));
    const QString other = QDir(folder.path()).filePath(QStringLiteral("别的文件.txt"));
    QFile target(other);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("not the settings\n");
    target.close();
    // On Unix this makes a symbolic link, so opening the store's name for writing would land in
    // the other file.
    ASSERT_TRUE(QFile::link(other, PrintSettingsStore::iniFilePath()));
    PrintSettingsStore store;
    const SettingsAccess saved = store.save(everyValue());
    EXPECT_TRUE(saved) << saved.reasonText().toStdString();
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), QByteArray("not the settings\n"));
    // The name must now hold a file of its own. Intact contents in the target would not show that
    // by themselves, as a save that wrote nothing would leave them intact too.
    EXPECT_FALSE(QFileInfo(PrintSettingsStore::iniFilePath()).isSymLink());
    const std::optional<PrintSettings> back = PrintSettingsStore().load().settings;
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, QStringLiteral("日程查询"));
}
