// Every action that refills the window shows itself in one frame: nothing paints
// between its fills, and nothing it leaves to the event loop paints again after.
#include "MainWindowFixture.h"

#include "mainwindow/MainWindowNames.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/ImageToolBar.h"
#include "widgets/PictureButton.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace {

// Frames of one window: the update requests it handles that paint anything.
class FrameCounter : public QObject {
public:
    explicit FrameCounter(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~FrameCounter() override { qApp->removeEventFilter(this); }

    int framesOf(const std::function<void()>& action) {
        settle();
        frames_ = 0;
        action();
        settle();
        return frames_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (delivering_ && event->type() == QEvent::Paint)
            painted_ = true;
        if (delivering_ || watched != window_ || event->type() != QEvent::UpdateRequest)
            return false;
        delivering_ = true;
        painted_ = false;
        QCoreApplication::sendEvent(watched, event);
        delivering_ = false;
        frames_ += painted_ ? 1 : 0;
        return true;
    }

private:
    // Until the event loop has had nothing to paint for a while.
    void settle() {
        QElapsedTimer quiet;
        quiet.start();
        int seen = frames_;
        while (quiet.elapsed() < 60) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
            if (frames_ != seen) {
                seen = frames_;
                quiet.restart();
            }
        }
    }

    QObject* window_;
    bool delivering_ = false;
    bool painted_ = false;
    int frames_ = 0;
};

} // namespace

// A pressed button shows itself pressed before its command runs, a line edit's
// caret blinks: frames of their own, not of the action. The commands are raised
// as the buttons raise them, and the caret does not blink.
class MainWindowPaint : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        flashTime_ = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
    }
    void TearDown() override {
        QApplication::setCursorFlashTime(flashTime_);
        MainWindowFixture::TearDown();
    }
    void clickToolBar(const char* text) {
        ImageToolBar* bar = window()->controls().toolBar;
        for (int i = 0; i < bar->itemCount(); ++i)
            if (bar->buttonLongText(i) == QString::fromUtf8(text))
                emit bar->buttonClicked(i);
    }
    int flashTime_ = 0;
};

TEST_F(MainWindowPaint, EachActionPaintsTheWindowOnce) {
    setServerTime(QStringLiteral("2006-12-28 10:00:00"));
    for (int day : {4, 13, 28})
        for (int k = 0; k < 12; ++k)
            addEntry(QStringLiteral("2006年12月%1日").arg(day), QStringLiteral("事项%1").arg(k),
                     QStringLiteral("08:00"), QStringLiteral("09:00"), QStringLiteral("内容"),
                     k % 3 == 0 ? QStringLiteral("真") : QStringLiteral("假"));
    addEntry(QStringLiteral("2006年11月15日"), QStringLiteral("十一月的"));
    openWindow();
    FrameCounter frames(window());

    // On every page, including the date page, whose grid changes its row count
    // (12 entries: 24 rows, other days 20) and so lays itself out again.
    const struct {
        const char* action;
        std::function<void()> act;
    } cases[] = {
        {"month switch, date page", [&] { window()->selectMonth(10); }},
        {"month switch back, date page", [&] { window()->selectMonth(11); }},
        {"day chosen, date page", [&] { window()->selectCalendarCell(3, 3); }},
        {"another day, date page", [&] { window()->selectCalendarCell(5, 4); }},
        {"week step", [&] { clickToolBar("上周"); }},
        {"week step across the month", [&] { clickToolBar("上周"); }},
        {"today", [&] { clickToolBar("今天"); }},
        {"tab change to the week page", [&] { window()->setCurrentPage(1); }},
        {"month switch, week page", [&] { window()->selectMonth(10); }},
        {"tab change to the month page", [&] { window()->setCurrentPage(2); }},
        {"month switch, month page", [&] { window()->selectMonth(11); }},
        {"day chosen, month page", [&] { window()->selectCalendarCell(2, 2); }},
        {"the today button",
         [&] { window()->findChild<PictureButton*>(MainWindowNames::todayButton)->click(); }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frames.framesOf(c.act), 1) << c.action;

    // The frame shows the action's outcome: today's December, 28 December on the date page.
    EXPECT_EQ(window()->controls().monthBox->currentIndex(), 11);
    EXPECT_EQ(window()->controls().dateGrid->rowCount(), 24);
    EXPECT_EQ(window()->controls().dateGrid->cellText(0, 1), QStringLiteral("日程名称：事项0"));
}
