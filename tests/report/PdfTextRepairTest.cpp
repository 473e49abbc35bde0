/*
 * Checks that the character maps inside a PDF are rewritten so that copied text holds ordinary
 * characters instead of radicals. The bytes are repaired in place, and input that ends in the
 * middle of a map comes back unchanged.
 */
#include "report/internal/PdfTextRepair.h"

#include <gtest/gtest.h>

TEST(PdfTextRepair, TextMapsNameTheCharactersNotTheirRadicalsInPlace) {
    const QByteArray pdf = "1 0 obj\n<< /Length 9 >>\nstream\n<2F47> Tj\nendstream\n"
                           "/CIDInit /ProcSet findresource begin\nbegincmap\n"
                           "2 beginbfrange\n<0001> <0004> [<2F47> <0009> <2F3E> <2EDA>]\n"
                           "<0005> <0005> <2F08>\n<0006> <0007> <2F47>\nendbfrange\n"
                           "1 beginbfchar\n<0008> <2EC9>\nendbfchar\nendcmap\n";
    const QByteArray repaired = PdfTextRepair::repair(pdf);
    // Equal length matters because a PDF finds its objects by byte offset. Four hex digits replace
    // four, as in 2F47 to 65E5. The range 0006 to 0007 counts up from one start, so a new start of
    // 65E5 would turn the second code into 65E6.
    ASSERT_EQ(repaired.size(), pdf.size());
    const QByteArray expected = "1 0 obj\n<< /Length 9 >>\nstream\n<2F47> Tj\nendstream\n"
                                "/CIDInit /ProcSet findresource begin\nbegincmap\n"
                                "2 beginbfrange\n<0001> <0004> [<65E5> <0020> <6237> <9875>]\n"
                                "<0005> <0005> <4EBA>\n<0006> <0007> <2F47>\nendbfrange\n"
                                "1 beginbfchar\n<0008> <8D1D>\nendbfchar\nendcmap\n";
    // Outside the maps nothing changes; a range of two keeps its start.
    EXPECT_EQ(repaired, expected);
    EXPECT_EQ(PdfTextRepair::readableFor(u'A'), u'A');
    EXPECT_EQ(PdfTextRepair::readableFor(u'戶'), u'戶'); // a glyph of its own
    EXPECT_EQ(PdfTextRepair::repair("begincmap\n1 beginbfchar\n<0001> <2F"),
              "begincmap\n1 beginbfchar\n<0001> <2F");
}
