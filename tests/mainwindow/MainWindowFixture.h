// A test database of its own with one user, the module state pointed at it, a
// fixed server time and a journal of every host call; opens the real main window
// offscreen on the real reference host.
#pragma once

#include "HostJournal.h"
#include "ScopedEnv.h"
#include "TestDatabase.h"
#include "mainwindow/MainWindow.h"

#include <QColor>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failure output for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class AdvancedGrid;
class ModuleState;
class ScheduleController;

class MainWindowFixture : public ::testing::Test {
protected:
    static constexpr const char* staff = "1001";

    void SetUp() override;
    void TearDown() override;

    // Server time for every later host call, as "yyyy-MM-dd HH:mm:ss".
    void setServerTime(const QString& moment);
    // A row of zg_rc for the test user unless staff is given.
    void addEntry(const QString& date, const QString& title, const QString& start = QStringLiteral("08:00"),
                  const QString& end = QStringLiteral("09:30"),
                  const QString& content = QStringLiteral("内容"),
                  const QString& followed = QStringLiteral("假"),
                  const QString& remind = QStringLiteral("假"), const QString& kind = QStringLiteral("0"),
                  const QString& owner = QString::fromUtf8(staff));
    void setPermissions(const QString& codes);
    void setConfiguration(const QString& key, const QString& value);

    // Creates the window, runs its created event and shows it (size change included).
    MainWindow* openWindow(const QString& startDate = QString());
    void closeWindow();

    ModuleState& module() const;
    ScheduleController& controller() const;
    MainWindow* window() const { return window_.get(); }

    // The user's view of the calendar and the views.
    void showMonth(int year, int month);
    QStringList calendarRow(int row) const;
    static QColor background(const AdvancedGrid* grid, int row, int column);
    static void doubleClick(AdvancedGrid* grid, int row, int column);

    // Closes the platform message boxes that the next blocking step shows, noting
    // each as "title|text|icon".
    void answerMessageBoxes(QStringList& shown, int count);

    // Host calls journalled since the test began, by function name: their first arguments.
    QList<QStringList> journalCalls(const QString& function) const;
    // Names of every host call journalled since the test began, in order.
    QStringList journalFunctions() const;
    void clearJournal();

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<HostJournal> journal_;
    std::unique_ptr<ScopedEnv> headless_;
    std::unique_ptr<ScopedEnv> serverTime_;
    std::unique_ptr<MainWindow> window_;
};
