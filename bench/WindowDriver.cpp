/*
 * Finds the schedule window among the application's top-level widgets and drives it with clicks,
 * key presses, setters and signals. Controls are looked up again by object name at each action, so
 * only the guarded window pointer lasts between calls.
 */
#include "WindowDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <cstdio>

// Null until the window is up; the benchmark then asks again from the event loop.
QWidget* WindowDriver::findOpenWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->findChild<QWidget*>(QStringLiteral("高级选择夹")))
            return w;
    return nullptr;
}

// A control of that name but of another type than T counts as missing too, as does any control
// once the window is destroyed and the QPointer null.
template <typename T> T* WindowDriver::control(const char* name) const {
    T* found = window_ ? window_->findChild<T*>(QString::fromUtf8(name)) : nullptr;
    if (!found)
        std::fprintf(stderr, "bench: the window has no control %s\n", name);
    return found;
}

void WindowDriver::typeYear(const QString& year) {
    if (auto* box = control<QLineEdit>("编辑框_年份"))
        box->setText(year);
}

// The pop-up's choice: the index moves, then the box reports the activation.
void WindowDriver::chooseMonth(int index) {
    if (auto* box = control<QComboBox>("组合框_月份")) {
        box->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, so a handler of that signal needs this line.
        emit box->activated(index);
    }
}

void WindowDriver::clickCalendarCell(int row, int column) {
    // visualRect is in viewport coordinates, so the click goes to the viewport, not the table.
    if (auto* grid = control<QTableWidget>("高级表格_月历"))
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, column)).center());
}

QString WindowDriver::calendarText(int row, int column) const {
    auto* grid = control<QTableWidget>("高级表格_月历");
    const QTableWidgetItem* item = grid ? grid->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

void WindowDriver::clickTab(int page) {
    auto* tabs = control<QWidget>("高级选择夹");
    if (auto* bar = tabs ? tabs->findChild<QTabBar*>() : nullptr)
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
}

// The tool bar raises buttonClicked with the button's index for a click.
void WindowDriver::clickToolBarButton(int index) {
    if (auto* bar = control<QWidget>("工具条"))
        QMetaObject::invokeMethod(bar, "buttonClicked", Qt::DirectConnection, Q_ARG(int, index));
}

void WindowDriver::search(const QString& text, bool fuzzy) {
    auto* box = control<QLineEdit>("编辑框_查询");
    auto* fuzzyBox = control<QCheckBox>("选择框_是否模糊");
    if (!box || !fuzzyBox)
        return;
    box->setText(text);
    fuzzyBox->setChecked(fuzzy);
    QTest::keyClick(box, Qt::Key_Return);
}

void WindowDriver::clickButton(const char* name) {
    if (auto* button = control<QAbstractButton>(name))
        button->click();
}

void WindowDriver::close() {
    // Ends the dialog's modal loop, so that the call which opened the window can return.
    if (auto* dialog = qobject_cast<QDialog*>(window_.data()))
        dialog->done(QDialog::Rejected);
}
