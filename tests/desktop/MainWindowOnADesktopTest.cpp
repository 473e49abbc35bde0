// The main window on the X desktop frames.sh starts (Xvfb and a window manager),
// at the screen size and scale it sets: the frame as the X server has it inside
// the screen, the followed list with its header and three whole rows, no control
// cut by its parent, and the tool bar's captions by the window's width in
// device-independent pixels as at 100 %.
#include "MainWindowFixture.h"

#include "mainwindow/MainWindowNames.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/ImageToolBar.h"
#include "widgets/ReportListView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <iostream>

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

int field(const QString& text, const QString& label) {
    const QRegularExpression line(QRegularExpression::escape(label) + QStringLiteral(":\\s*(-?\\d+)"));
    const QRegularExpressionMatch m = line.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The window's frame in the screen's pixels, read from the X server: the client
// area (xwininfo) grown by the frame extents the window manager set (xprop).
QRect frameFromTheServer(WId window) {
    const QString id = QString::number(window);
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const QString extents =
        run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QRegularExpressionMatch e =
        QRegularExpression(QStringLiteral("= *(\\d+), *(\\d+), *(\\d+), *(\\d+)")).match(extents);
    if (!e.hasMatch())
        return {};
    const int left = e.captured(1).toInt(), right = e.captured(2).toInt();
    const int top = e.captured(3).toInt(), bottom = e.captured(4).toInt();
    return {field(info, QStringLiteral("Absolute upper-left X")) - left,
            field(info, QStringLiteral("Absolute upper-left Y")) - top,
            field(info, QStringLiteral("Width")) + left + right,
            field(info, QStringLiteral("Height")) + top + bottom};
}

QSize screenFromTheServer() {
    const QString root = run(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
    return {field(root, QStringLiteral("Width")), field(root, QStringLiteral("Height"))};
}

} // namespace

class MainWindowOnADesktop : public MainWindowFixture {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs on the desktop of tests/desktop/frames.sh";
        MainWindowFixture::SetUp();
    }
};

TEST_F(MainWindowOnADesktop, TheWholeWindowFitsAndTheFollowedListKeepsThreeRows) {
    for (int day = 1; day <= 6; ++day)
        addEntry(QStringLiteral("2006年12月%1日").arg(day, 2, 10, QLatin1Char('0')),
                 QStringLiteral("关注的日程%1").arg(day), QStringLiteral("08:00"), QStringLiteral("09:00"),
                 QStringLiteral("内容"), QStringLiteral("真"));
    openWindow();
    // The window manager frames the window, and the window is fitted to the frame.
    QTest::qWait(1500);

    const QSize screen = screenFromTheServer();
    const QRect frame = frameFromTheServer(window()->winId());
    const double scale = window()->devicePixelRatio();
    std::cout << "screen " << screen.width() << "x" << screen.height() << " at " << scale << ": main frame "
              << frame.width() << "x" << frame.height() << "+" << frame.x() << "+" << frame.y() << ", client "
              << window()->width() << "x" << window()->height() << " DIP\n";
    ASSERT_FALSE(frame.isEmpty());
    EXPECT_TRUE(QRect(QPoint(0, 0), screen).contains(frame));

    ReportListView* followed = window()->controls().followedList;
    ASSERT_TRUE(followed->isVisibleTo(window()));
    ASSERT_GE(followed->topLevelItemCount(), 3);
    const QRect viewport = followed->viewport()->rect();
    EXPECT_TRUE(followed->header()->isVisible());
    EXPECT_GE(followed->header()->height(), followed->header()->sizeHint().height());
    int wholeRows = 0;
    for (int row = 0; row < followed->topLevelItemCount(); ++row)
        if (const QRect item = followed->visualItemRect(followed->topLevelItem(row));
            item.top() >= viewport.top() && item.bottom() <= viewport.bottom())
            ++wholeRows;
    std::cout << "followed list " << followed->width() << "x" << followed->height() << " DIP: header "
              << followed->header()->height() << ", " << wholeRows << " whole rows of "
              << followed->visualItemRect(followed->topLevelItem(0)).height() << "\n";
    EXPECT_GE(wholeRows, 3);

    // No control on show is cut by its parent (the tool bar and the banner run
    // past the right edge by design); the calendar shows its six weeks whole.
    for (QWidget* control : window()->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !control->isVisibleTo(window()) ||
            control->isWindow() || name == QString::fromUtf8(MainWindowNames::toolBar) ||
            name == QString::fromUtf8(MainWindowNames::banner) ||
            name == QString::fromUtf8(MainWindowNames::smallPicture))
            continue;
        EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry())) << name.toStdString();
    }
    AdvancedGrid* calendar = window()->controls().calendarGrid;
    EXPECT_LE(calendar->contentSize().height(), calendar->maximumViewportSize().height());
    EXPECT_GE(calendar->rowHeight(1), calendar->fontMetrics().height());

    // The tool bar's buttons whole; their captions where the window is as wide as
    // the captions need, in device-independent pixels, as at 100 %.
    auto* toolBar = window()->findChild<ImageToolBar*>(MainWindowNames::toolBar);
    ASSERT_NE(toolBar, nullptr);
    EXPECT_GE(toolBar->height(), toolBar->sizeHint().height());
    const Qt::ToolButtonStyle style = toolBar->toolButtonStyle();
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const int withCaptions = toolBar->sizeHint().width();
    toolBar->setToolButtonStyle(style);
    std::cout << "tool bar " << toolBar->height() << " DIP high, captions need " << 8 + withCaptions
              << " DIP, " << (style == Qt::ToolButtonIconOnly ? "pictures only" : "captions shown") << "\n";
    EXPECT_EQ(style == Qt::ToolButtonTextBesideIcon, 8 + withCaptions <= window()->width());
}
