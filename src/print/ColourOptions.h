// The four background colour options of the settings dialog and the two rows of
// pickers below them: the rules that keep the options mutually exclusive.
#pragma once

#include <array>

class ColourOptions {
public:
    enum Option { DefaultColours, BuiltInColours, CustomRows, CustomColumns };
    bool isChecked(Option option) const { return checked_[option]; }
    bool rowPickersEnabled() const { return rowPickersEnabled_; }
    bool columnPickersEnabled() const { return columnPickersEnabled_; }

    // The user (or the restore) has just set the option's box to checked or not.
    void click(Option option, bool nowChecked);
    // Enabling the pickers without the rest of the rule, as the restore does first.
    void enableRowPickers() { rowPickersEnabled_ = true; }
    void enableColumnPickers() { columnPickersEnabled_ = true; }

private:
    std::array<bool, 4> checked_{};
    bool rowPickersEnabled_ = false;
    bool columnPickersEnabled_ = false;
};
