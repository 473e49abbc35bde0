// The year and month the calendar's boxes show, as the views' queries name a
// day of it: year box text + "年" + the month box's item value + "月" + day + "日".
#pragma once

#include <QString>

class QComboBox;
class QLineEdit;

class ShownMonth {
public:
    ShownMonth(const QLineEdit& yearBox, const QComboBox& monthBox);

    QString dayKey(const QString& day) const;
    // The year box read as a number, the month by the box's position (1 to 12).
    int year() const;
    int month() const;
    const QString& yearText() const { return yearText_; }
    // The month box's item value, as the views write it.
    const QString& monthValue() const { return monthValue_; }

private:
    QString yearText_;
    QString monthValue_;
    int monthIndex_;
};
