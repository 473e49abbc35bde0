/*
 * Drives the colour options through clicks and compares the four check marks and the two picker
 * flags with literal expectations. The first test clicks each option on from every possible
 * starting option; the second unchecks an option and looks at which pickers stay enabled. Both end
 * in expectState, and every scenario builds a fresh ColourOptions, so nothing carries over between
 * them.
 */
#include "print/ColourOptions.h"

#include <gtest/gtest.h>

namespace {

using O = ColourOptions;

struct Expected {
    bool checked[4];
    bool rows;
    bool columns;
};

// Option values double as indexes into expected.checked, so the four options must stay consecutive
// from DefaultColours to CustomColumns.
void expectState(const ColourOptions& options, const Expected& expected, const char* what) {
    for (int option = O::DefaultColours; option <= O::CustomColumns; ++option)
        EXPECT_EQ(options.isChecked(O::Option(option)), expected.checked[option])
            << what << " option " << option;
    EXPECT_EQ(options.rowPickersEnabled(), expected.rows) << what;
    EXPECT_EQ(options.columnPickersEnabled(), expected.columns) << what;
}

} // namespace

TEST(ColourOptions, EachClickFromEveryStartingOption) {
    // Start from each option checked with its pickers on, then click every box on.
    struct Case {
        O::Option clicked;
        Expected expected;
    };
    const Case cases[] = {
        {O::DefaultColours, {{true, false, false, false}, false, false}},
        {O::BuiltInColours, {{false, true, false, false}, false, false}},
        {O::CustomRows, {{false, false, true, false}, true, false}},
        {O::CustomColumns, {{false, false, false, true}, false, true}},
    };
    for (int start = O::DefaultColours; start <= O::CustomColumns; ++start) {
        for (const Case& c : cases) {
            ColourOptions options;
            options.click(O::Option(start), true);
            // Both pickers are forced on whatever the start, so the last click must itself switch
            // off those its option does not use: clicking CustomRows leaves only the row pickers
            // enabled.
            options.enableRowPickers();
            options.enableColumnPickers();
            options.click(c.clicked, true);
            expectState(options, c.expected, "checked");
        }
    }
}

TEST(ColourOptions, UncheckingOnlyTurnsOffItsOwnPickers) {
    ColourOptions rows;
    rows.click(O::CustomRows, true);
    rows.enableColumnPickers();
    // Unchecking puts no other option in its place, so all four marks end up false, and the column
    // pickers enabled by hand stay on.
    rows.click(O::CustomRows, false);
    expectState(rows, {{false, false, false, false}, false, true}, "rows off");

    ColourOptions columns;
    columns.click(O::CustomColumns, true);
    columns.enableRowPickers();
    columns.click(O::CustomColumns, false);
    expectState(columns, {{false, false, false, false}, true, false}, "columns off");

    for (O::Option plain : {O::DefaultColours, O::BuiltInColours}) {
        ColourOptions options;
        options.click(plain, true);
        options.enableRowPickers();
        options.enableColumnPickers();
        options.click(plain, false);
        expectState(options, {{false, false, false, false}, true, true}, "plain off");
    }
}
