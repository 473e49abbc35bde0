// Acts on the open schedule window as its user does, finding the controls by
// their names: the window belongs to the module library, the benchmark only sees
// Qt's widgets.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class WindowDriver {
public:
    // The visible schedule window, or null.
    static QWidget* findOpenWindow();
    explicit WindowDriver(QWidget* window) : window_(window) {}
    QWidget* window() const { return window_; }

    void typeYear(const QString& year);
    void chooseMonth(int index);
    void clickCalendarCell(int row, int column);
    QString calendarText(int row, int column) const;
    void clickTab(int page);
    void clickToolBarButton(int index);
    // Types the text into the search box, sets 模糊查询 and presses Enter there.
    void search(const QString& text, bool fuzzy);
    // One of the query list's page buttons, by name ("超级按钮_下页", ...).
    void clickButton(const char* name);
    void close();

private:
    template <typename T> T* control(const char* name) const;
    QPointer<QWidget> window_;
};
