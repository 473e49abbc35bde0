/*
 * Converts a table of integer and colour pairs in both directions and compares each result with
 * its partner.
 */
#include "widgets/BgrColour.h"

#include <gtest/gtest.h>

TEST(BgrColour, RedInTheLowByteBothWays) {
    struct Case {
        int bgr;
        QColor colour;
    };
    // In 0xF9F3EE the low byte 0xEE is red 238, 0xF3 is green 243 and 0xF9 is blue 249.
    const Case cases[] = {
        {0x000000, QColor(0, 0, 0)},   {0x0000FF, QColor(255, 0, 0)},     {0x00FF00, QColor(0, 255, 0)},
        {0xFF0000, QColor(0, 0, 255)}, {0xF9F3EE, QColor(238, 243, 249)}, {0xFFFFFF, QColor(255, 255, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BgrColour::toColour(c.bgr), c.colour) << std::hex << c.bgr;
        EXPECT_EQ(BgrColour::fromColour(c.colour), c.bgr) << std::hex << c.bgr;
    }
    // A host's value with its top byte set reads as the same colour.
    EXPECT_EQ(BgrColour::toColour(0x7F0000FF), QColor(255, 0, 0));
}
