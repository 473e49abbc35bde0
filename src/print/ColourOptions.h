// The four background colour options of the settings dialog and the six pickers
// below them: the rules that keep the options mutually exclusive and the colour
// scheme they give the report.
#pragma once

#include <array>

class ColourOptions {
public:
    enum Option { DefaultColours, BuiltInColours, CustomRows, CustomColumns };
    // Picker order: heading row, odd row, even row, heading column, odd column, even column.
    using PickerColours = std::array<int, 6>;

    struct Scheme {
        int scheme = 0;
        int c1 = 0;
        int c2 = 0;
        int c3 = 0;
        bool operator==(const Scheme&) const = default;
    };

    bool isChecked(Option option) const { return checked_[option]; }
    bool rowPickersEnabled() const { return rowPickersEnabled_; }
    bool columnPickersEnabled() const { return columnPickersEnabled_; }

    // The user (or the restore) has just set the option's box to checked or not.
    void click(Option option, bool nowChecked);
    // Enabling the pickers without the rest of the rule, as the restore does first.
    void enableRowPickers() { rowPickersEnabled_ = true; }
    void enableColumnPickers() { columnPickersEnabled_ = true; }

    // 默认色 first, then 自配色, then 自定义行, then 自定义列; none gives 0.
    Scheme scheme(const PickerColours& pickers) const;

private:
    std::array<bool, 4> checked_{};
    bool rowPickersEnabled_ = false;
    bool columnPickersEnabled_ = false;
};
