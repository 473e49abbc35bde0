// What the exports leave in the module context, seen from inside: the entry
// operations linked in, the reference host's libraries loaded by HostServices.
#include "module/ModuleEntry.h"
#include "HostJournal.h"
#include "TestDatabase.h"
#include "WindowCloser.h"
#include "data/CodePage936.h"
#include "module/ModuleState.h"
#include "module/StringBlock.h"
#include "widgets/SkinPictureCache.h"

#include <gtest/gtest.h>

namespace {

// Calls the entry operations directly and then reads the shared ModuleContext to see what each one
// stored or left alone. entry() makes a new ModuleEntry for each use, but context() refers into
// the one ModuleState instance, so a second opening in a test meets what the first one stored.
// TearDown destroys that instance, which keeps one test's staff number and date out of the next.
class ModuleEntryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.ok()); }
    void TearDown() override { ModuleState::destroy(); }

    ModuleContext& context() { return ModuleState::instance().context; }
    ModuleEntry entry() { return ModuleEntry(ModuleState::instance()); }

    TestDatabase db;
    // Opening calls return even where the user may open the window.
    WindowCloser closer;
};

TEST_F(ModuleEntryTest, OpeningStoresTheContextAndForgetsAnEarlierDate) {
    // openOnDate takes the menu number before the staff number; openSchedule and callByName take
    // them the other way round. All are plain strings, so a swap still compiles and only the
    // checks on the context show it.
    entry().openOnDate(db.handle(), QStringLiteral("008"), QStringLiteral("1001"),
                       QStringLiteral("2007年1月5日"));
    EXPECT_EQ(context().connectionHandle, db.handle());
    EXPECT_EQ(context().staffNumber, QStringLiteral("1001"));
    EXPECT_EQ(context().menuNumber, QStringLiteral("008"));
    EXPECT_EQ(context().startDate, QStringLiteral("2007年1月5日"));

    // Other numbers than before, so a value left over from the first call would show. This opening
    // carries no date and has to clear the stored one.
    entry().openSchedule(db.handle(), QStringLiteral("1002"), QStringLiteral("009"));
    EXPECT_EQ(context().staffNumber, QStringLiteral("1002"));
    EXPECT_EQ(context().menuNumber, QStringLiteral("009"));
    EXPECT_TRUE(context().startDate.isEmpty());
}

TEST_F(ModuleEntryTest, DispatchHandsOverTheFirstStringAsTheDate) {
    // Three strings back to back, each closed by its own zero byte; the count passed to read()
    // says how many to take.
    const QByteArray block = QByteArray("2006-12-28") + '\0' + "unused" + '\0' + "unused" + '\0';
    const QList<QByteArray> strings = StringBlock::read(block.constData(), 3);
    ASSERT_EQ(strings, QList<QByteArray>({"2006-12-28", "unused", "unused"}));
    entry().callByName(db.handle(), QStringLiteral("1001"), QStringLiteral("008"),
                       CodePage936::encode(QStringLiteral("外部接口_最新日程提醒")), strings);
    EXPECT_EQ(context().startDate, QStringLiteral("2006-12-28"));
    EXPECT_EQ(context().staffNumber, QStringLiteral("1001"));

    // A count of zero or below and a null block all give an empty list.
    EXPECT_TRUE(StringBlock::read(block.constData(), 0).isEmpty());
    EXPECT_TRUE(StringBlock::read(block.constData(), -5).isEmpty());
    EXPECT_TRUE(StringBlock::read(nullptr, 3).isEmpty());
    // Empty strings keep their place in the list, so later ones don't move up.
    EXPECT_EQ(StringBlock::read("\0\0", 2), QList<QByteArray>({"", ""}));
}

TEST_F(ModuleEntryTest, RefusedVersionCheckLeavesTheContextAlone) {
    // Has to come before the opening, which asks for the version check and gets 0 because of this
    // row.
    ASSERT_TRUE(db.exec(
        QStringLiteral("update host_component set `版本`='2.0.00.06.1001' where `文件名`='filexfer.dll'")));
    HostJournal journal;
    entry().openOnDate(db.handle(), QStringLiteral("008"), QStringLiteral("1001"),
                       QStringLiteral("2007年1月5日"));
    // Shows that the check was asked and refused; an empty context alone could have another cause.
    ASSERT_EQ(journal.calls(QStringLiteral("外部接口_版本需求检查")).size(), 1);
    EXPECT_EQ(journal.calls(QStringLiteral("外部接口_版本需求检查")).first().result.toInt(), 0);
    EXPECT_TRUE(context().staffNumber.isEmpty());
    EXPECT_TRUE(context().startDate.isEmpty());
}

// The skin's pictures outlive the window that decoded them, for the next
// opening, and go at unload.
TEST_F(ModuleEntryTest, SkinPicturesAreKeptBetweenOpeningsAndReleasedAtUnload) {
    // The cache is shared by the whole process, so pictures kept by an earlier test would
    // otherwise be counted here.
    SkinPictureCache::shared().release();
    entry().openSchedule(db.handle(), QStringLiteral("1001"), QStringLiteral("008"));
    const qsizetype kept = SkinPictureCache::shared().keptCount();
    EXPECT_GE(kept, 3) << "the window picture and the two image groups";
    entry().openSchedule(db.handle(), QStringLiteral("1001"), QStringLiteral("008"));
    EXPECT_EQ(SkinPictureCache::shared().keptCount(), kept) << "none decoded twice";
    // TearDown calls destroy() once more after this, so it has to bear a second call.
    ModuleState::destroy();
    EXPECT_EQ(SkinPictureCache::shared().keptCount(), 0);
}

} // namespace
