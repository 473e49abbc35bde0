/*
 * Applies one click to the four flags and the two picker switches: checking an option clears the
 * other three, while unchecking touches only that option and its own pickers.
 */
#include "print/ColourOptions.h"

void ColourOptions::click(Option option, bool nowChecked) {
    checked_[option] = nowChecked;
    if (!nowChecked) {
        if (option == CustomRows)
            rowPickersEnabled_ = false;
        else if (option == CustomColumns)
            columnPickersEnabled_ = false;
        return;
    }
    for (int other = DefaultColours; other <= CustomColumns; ++other) {
        if (other != option)
            checked_[other] = false;
    }
    rowPickersEnabled_ = option == CustomRows;
    columnPickersEnabled_ = option == CustomColumns;
}
