// Rows of zg_rc as people make them: per user, entries on work days going back
// from today over up to ten years, 1 to 6 a day (more a day when ten years could
// not hold the user's count), about 5 % followed, 20 % with a reminder, titles and
// contents of varied length. The same seed gives the same rows.
#pragma once

#include "data/EntryValues.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <random>

class EntryGenerator {
public:
    // As the entry dialog stores them; no view password.
    using Row = EntryValues;

    EntryGenerator(QDate today, quint64 seed);

    // Hands out the user's count rows, newest day first, each with its day.
    void generate(const QString& staff, int count, const std::function<void(const Row&, QDate)>& take);

    // Work days (Monday to Friday) in the ten years up to today.
    int workDaysInTenYears() const;

private:
    QString text(int minLength, int maxLength);
    static QString dateKey(QDate day);
    static QString clock(int minutes);

    QDate today_;
    std::mt19937_64 random_;
    QString pool_;
};
