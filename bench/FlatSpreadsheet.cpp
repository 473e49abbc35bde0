/*
 * Writes a report table as one XML document, streamed to the file in a fixed order: page layout
 * and styles, then the master page with the page number, then the rows. The styles are collected
 * in a first pass over the table and named by column, by row height and by cell look. The body
 * refers to them by those names, so both passes have to form the names in the same way. Table rows
 * and columns count from 1, and lengths are in tenths of a millimetre until mm() turns them into
 * text.
 */
#include "FlatSpreadsheet.h"

#include "report/ReportCellStyle.h"
#include "report/ReportPrintSettings.h"
#include "report/ReportTable.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace {

// Tenths of a millimetre as an ODF length.
QString mm(int tenths) {
    // A width of 2100 becomes "210.0mm"; one decimal is enough to keep the full precision of the
    // input.
    return QString::number(tenths / 10.0, 'f', 1) + QStringLiteral("mm");
}

// Red sits in the lowest byte and blue in the third, the reverse of the written order: 0x00CC66
// becomes "#66cc00". Each part is padded to two digits, because the notation needs six.
QString colour(int bgr) {
    return QStringLiteral("#%1%2%3")
        .arg(bgr & 0xff, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 8) & 0xff, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 16) & 0xff, 2, 16, QLatin1Char('0'));
}

// The entities this produces for <, >, & and the double quote are also predefined in XML, so the
// result can stand in text and in attributes.
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

QString cellStyle(const ReportCellStyle& s, const QString& name) {
    // A font size is the height of a Chinese character in tenths of a millimetre,
    // taken as the point size (a point is 0.3528 mm). The module's em is 17/15 of
    // it, but at that size the spreadsheet makes its rows taller than they are
    // set and pages twice as often.
    const QString points = QString::number(s.fontSize / 3.528, 'f', 1) + QStringLiteral("pt");
    const QString weight = s.bold ? QStringLiteral("bold") : QStringLiteral("normal");
    const Qt::Alignment a = ReportCellStyle::alignmentOfCode(s.alignment);
    // An alignment that is neither centred nor right falls back to the start of the line, and
    // below, one that is neither top nor bottom falls back to the middle.
    const QString horizontal = a & Qt::AlignHCenter ? QStringLiteral("center")
                               : a & Qt::AlignRight ? QStringLiteral("end")
                                                    : QStringLiteral("start");
    const QString vertical = a & Qt::AlignTop      ? QStringLiteral("top")
                             : a & Qt::AlignBottom ? QStringLiteral("bottom")
                                                   : QStringLiteral("middle");
    QString cell = QStringLiteral("style:vertical-align=\"%1\" fo:wrap-option=\"no-wrap\"").arg(vertical);
    // Without a background the attribute is left out, so the cell stays transparent instead of
    // being painted in a made-up colour.
    if (s.background != ReportCellStyle::noBackground)
        cell += QStringLiteral(" fo:background-color=\"%1\"").arg(colour(s.background));
    // Each edge has its own bit: borders of 0x05 draw the left and right edges. The other edges
    // are written as "none" explicitly.
    const struct {
        int bit;
        const char* side;
    } edges[] = {{0x01, "left"}, {0x02, "top"}, {0x04, "right"}, {0x08, "bottom"}};
    for (const auto& e : edges)
        cell += QStringLiteral(" fo:border-%1=\"%2\"")
                    .arg(QLatin1String(e.side),
                         s.borders & e.bit ? QStringLiteral("0.1mm solid #000000") : QStringLiteral("none"));
    // Font, size and weight are given twice, since ODF keeps separate properties for Asian text
    // and the Chinese characters would ignore the plain ones. The multi-argument arg() fills the
    // markers in one pass, so a percent sign inside a value is not taken for a marker.
    return QStringLiteral("<style:style style:name=\"%1\" style:family=\"table-cell\">"
                          "<style:table-cell-properties %2/>"
                          "<style:paragraph-properties fo:text-align=\"%3\"/>"
                          "<style:text-properties style:font-name=\"F\" style:font-name-asian=\"F\" "
                          "fo:font-size=\"%4\" style:font-size-asian=\"%4\" fo:font-weight=\"%5\" "
                          "style:font-weight-asian=\"%5\" fo:color=\"%6\"/></style:style>\n")
        .arg(name, cell, horizontal, points, weight, colour(s.textColour));
}

} // namespace

// Replaces a file that already exists. Returns false if the file cannot be opened or if writing to
// it failed.
bool FlatSpreadsheet::write(const ReportTable& table, const QString& family, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    // Must agree with the encoding named in the XML declaration below.
    out.setEncoding(QStringConverter::Utf8);
    const ReportPrintSettings settings = table.getPrintSettings();
    // The module draws the page number inside the bottom margin; the spreadsheet's
    // footer takes its height from the page's body, so the margin gives it back.
    constexpr int footerHeight = 60;
    // A table shrunk to the page's width is scaled as a whole, as the module does.
    int tableWidth = 0;
    for (int c = 1; c <= table.columnCount(); ++c)
        tableWidth += table.getColumnWidth(c);
    // The width between the margins: a page of 2100 with margins of 150 leaves 1800.
    const int printable = table.pageWidth() - settings.leftMargin - settings.rightMargin;
    // Shrinking never enlarges. With 1800 printable, a table 2000 wide gets 90 percent, while one
    // 1500 wide stays at 100. Other settings are used as the percentage directly.
    const double scale = settings.scale == ReportPrintSettings::shrinkToWidth
                             ? (tableWidth > printable ? 100.0 * printable / tableWidth : 100.0)
                             : settings.scale;
    // The module draws an unscaled table that is a little too wide into the right
    // margin; a spreadsheet would move its last columns to pages of their own.
    const int rightMargin =
        std::clamp(table.pageWidth() - settings.leftMargin - int(std::ceil(tableWidth * scale / 100)), 0,
                   settings.rightMargin);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
           "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" office:version=\"1.2\" "
           "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">\n";
    out << "<office:font-face-decls><style:font-face style:name=\"F\" svg:font-family=\"&apos;"
        << escaped(family) << "&apos;\"/></office:font-face-decls>\n";
    out << "<office:automatic-styles>\n";
    // The first arg() call fills markers 1 to 8, which leaves %9 for the scale. The scale is
    // rounded down, because rounding up could make a fitted table wider than the page again: 90.7
    // becomes 90. The footer's 60 is taken off the bottom margin but not below zero, so a margin
    // of 150 is written as 9.0mm.
    out << QStringLiteral("<style:page-layout style:name=\"pm1\"><style:page-layout-properties "
                          "fo:page-width=\"%1\" fo:page-height=\"%2\" style:print-orientation=\"%3\" "
                          "fo:margin-left=\"%4\" fo:margin-top=\"%5\" fo:margin-right=\"%6\" "
                          "fo:margin-bottom=\"%7\" style:scale-to=\"%9%\"/>"
                          "<style:footer-style><style:header-footer-properties fo:min-height=\"%8\" "
                          "fo:margin-top=\"0mm\"/></style:footer-style></style:page-layout>\n")
               .arg(mm(table.pageWidth()), mm(table.pageHeight()),
                    settings.orientation ? QStringLiteral("landscape") : QStringLiteral("portrait"),
                    mm(settings.leftMargin), mm(settings.topMargin), mm(rightMargin),
                    mm(std::max(0, settings.bottomMargin - footerHeight)), mm(footerHeight))
               .arg(std::floor(scale));
    out << "<style:style style:name=\"ta1\" style:family=\"table\" style:master-page-name=\"mp1\">"
           "<style:table-properties table:display=\"true\"/></style:style>\n";
    // Column styles are numbered by position, and the table-column elements in the body use the
    // same numbers.
    for (int c = 1; c <= table.columnCount(); ++c)
        out << QStringLiteral("<style:style style:name=\"co%1\" style:family=\"table-column\">"
                              "<style:table-column-properties style:column-width=\"%2\"/></style:style>\n")
                   .arg(c)
                   .arg(mm(table.getColumnWidth(c)));
    // Rows of equal height share a style, which is named after the height itself: a height of 80
    // gives "ro80". The body can therefore form the name from the row alone, and the order in
    // which the set is walked does not matter.
    QSet<int> heights;
    for (int r = 1; r <= table.rowCount(); ++r)
        heights.insert(table.getRowHeight(r));
    // Optimal height is switched off so that the spreadsheet keeps the given height instead of
    // fitting the row to its text.
    for (int h : heights)
        out << QStringLiteral("<style:style style:name=\"ro%1\" style:family=\"table-row\">"
                              "<style:table-row-properties style:row-height=\"%2\" "
                              "style:use-optimal-row-height=\"false\"/></style:style>\n")
                   .arg(h)
                   .arg(mm(h));
    // Maps each distinct cell look to a number, counted from 1 in the order of first appearance. A
    // style is written as soon as it is first met, so the map must be filled here, inside the
    // styles section. The body looks up the same cells later and so finds each of them.
    QHash<ReportCellStyle, int> styles;
    for (int r = 1; r <= table.rowCount(); ++r)
        for (int c = 1; c <= table.columnCount(); ++c) {
            const ReportCellStyle& s = table.style(r, c);
            if (!styles.contains(s)) {
                const int id = int(styles.size()) + 1;
                styles.insert(s, id);
                out << cellStyle(s, QStringLiteral("ce%1").arg(id));
            }
        }
    out << "</office:automatic-styles>\n";
    const bool bottom = settings.pageNumberPosition >= ReportPrintSettings::BottomLeft;
    // Left, centre and right follow each other in steps of three: positions 1 and 4 give 0 (left),
    // 2 and 5 give 1 (centre), 3 and 6 give 2 (right).
    const int place = (settings.pageNumberPosition - 1) % 3;
    const QString region = place == 0   ? QStringLiteral("style:region-left")
                           : place == 1 ? QStringLiteral("style:region-center")
                                        : QStringLiteral("style:region-right");
    // The 1s are placeholder contents of the page fields, which the spreadsheet program replaces
    // when it lays out the pages. Without a page number the text is empty, and the header or
    // footer element is still written around it.
    const QString number = settings.pageNumberPosition == ReportPrintSettings::NoPageNumber
                               ? QString()
                               : QStringLiteral("<%1><text:p>第 <text:page-number>1</text:page-number> 页 共 "
                                                "<text:page-count>1</text:page-count> 页</text:p></%1>")
                                     .arg(region);
    // The number goes either into the footer or into the header, and the other one is switched off
    // so that it takes no room on the page.
    out << "<office:master-styles><style:master-page style:name=\"mp1\" style:page-layout-name=\"pm1\">"
        << (bottom ? QStringLiteral("<style:header style:display=\"false\"/><style:footer>") + number +
                         QStringLiteral("</style:footer>")
                   : QStringLiteral("<style:header>") + number +
                         QStringLiteral("</style:header><style:footer style:display=\"false\"/>"))
        << "</style:master-page></office:master-styles>\n";
    out << "<office:body><office:spreadsheet><table:table table:name=\"report\" table:style-name=\"ta1\">\n";
    for (int c = 1; c <= table.columnCount(); ++c)
        out << "<table:table-column table:style-name=\"co" << c << "\"/>";
    out << '\n';
    for (int r = 1; r <= table.rowCount(); ++r) {
        // Opens the group of repeated rows before the first row; it is closed after row number
        // headingRows. With no heading rows neither tag is written, as r starts at 1.
        if (r == 1 && table.headingRows() > 0)
            out << "<table:table-header-rows>";
        out << "<table:table-row table:style-name=\"ro" << table.getRowHeight(r) << "\">";
        for (int c = 1; c <= table.columnCount(); ++c) {
            // A cell outside a merge is its own one-cell range. In a merge of 2 rows by 3 columns,
            // the top left cell carries the spans and the other five are written as covered cells.
            // They cannot be dropped, because a cell's column follows from its place in the row.
            const ReportRange merge = table.mergeAt(r, c);
            const QString styleName = QStringLiteral("ce%1").arg(styles.value(table.style(r, c)));
            if (merge.row != r || merge.column != c) {
                out << "<table:covered-table-cell/>";
                continue;
            }
            out << "<table:table-cell table:style-name=\"" << styleName << "\"";
            if (merge.rows > 1 || merge.columns > 1)
                out << " table:number-rows-spanned=\"" << merge.rows << "\" table:number-columns-spanned=\""
                    << merge.columns << "\"";
            const QString text = table.getText(r, c);
            // An empty cell still names its style, so its background and edges are drawn. Filled
            // cells are declared as strings, which keeps texts that look like numbers or dates as
            // they are.
            if (text.isEmpty())
                out << "/>";
            else
                out << " office:value-type=\"string\"><text:p>" << escaped(text)
                    << "</text:p></table:table-cell>";
        }
        out << "</table:table-row>\n";
        if (r == table.headingRows())
            out << "</table:table-header-rows>\n";
    }
    out << "</table:table></office:spreadsheet></office:body></office:document>\n";
    // The stream buffers its output, so a write error such as a full disk may not show in
    // file.error() until after the flush.
    out.flush();
    return file.error() == QFile::NoError;
}
