#include "print/ColourOptions.h"

namespace {

// The two built-in colours: heading row and data rows.
constexpr int rgb(int red, int green, int blue) {
    return red | (green << 8) | (blue << 16);
}
constexpr int builtInHeading = rgb(222, 223, 206);
constexpr int builtInRows = rgb(239, 239, 222);

} // namespace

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

ColourOptions::Scheme ColourOptions::scheme(const PickerColours& pickers) const {
    if (checked_[DefaultColours])
        return {};
    if (checked_[BuiltInColours])
        return {1, builtInHeading, builtInRows, 0};
    if (checked_[CustomRows])
        return {2, pickers[0], pickers[1], pickers[2]};
    if (checked_[CustomColumns])
        return {3, pickers[3], pickers[4], pickers[5]};
    return {};
}
