// Where the dialog's hour, minute and kind lists go for the values of a stored
// entry. A value the lists do not hold leaves its list where it was: an
// unselected list would be stored as ":" or "-1" by the next 确  定.
#pragma once

#include <QString>

class TimeListPositions {
public:
    static constexpr int hours = 24;
    static constexpr int minutes = 60;
    static constexpr int kinds = 2;

    struct Positions {
        int hour;
        int minute;
        bool operator==(const Positions&) const = default;
    };

    // Split at ":"; without a ":" both lists stay, otherwise each part read as a
    // number (fraction cut off) selects its list when that list holds it.
    static Positions forStoredTime(const QString& stored, Positions current);
    // The kind read as a number, when it is 0 or 1.
    static int forStoredKind(const QString& stored, int current);
};
