/*
 * Takes a snapshot of the year and month boxes, so later changes to them do not affect it. dayKey
 * joins the texts unpadded; month turns the zero-based list index into 1 to 12.
 */
#include "mainwindow/internal/ShownMonth.h"

#include "data/ScheduleEncoding.h"

#include <QComboBox>
#include <QLineEdit>

ShownMonth::ShownMonth(const QLineEdit& yearBox, const QComboBox& monthBox)
    : yearText_(yearBox.text()), monthValue_(monthBox.currentData().toString()),
      monthIndex_(monthBox.currentIndex()) {}

QString ShownMonth::dayKey(const QString& day) const {
    return yearText_ + QStringLiteral("年") + monthValue_ + QStringLiteral("月") + day + QStringLiteral("日");
}

int ShownMonth::year() const {
    return ScheduleEncoding::readNumber(yearText_);
}

int ShownMonth::month() const {
    return monthIndex_ + 1;
}
