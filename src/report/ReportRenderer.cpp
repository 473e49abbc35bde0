#include "report/ReportRenderer.h"

#include "widgets/BgrColour.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cmath>

namespace {

constexpr int cellPadding = 8; // tenths of a millimetre inside each cell edge
constexpr int lineWidth = 2;   // 0.2 mm
constexpr int pageNumberFontSize = 30;
constexpr double smallestShare = 0.7;

// The platform's Chinese fonts set ASCII at half the width of a Chinese
// character, which the report's byte-width arithmetic relies on: they become
// the CJK family installed here that does the same.
QString familyFor(const QString& name) {
    static const QString halfWidth = QStringLiteral("Noto Sans Mono CJK SC");
    static const bool installed = QFontDatabase::families().contains(halfWidth);
    static const QStringList chinese = {
        QStringLiteral("宋体"),        QStringLiteral("新宋体"),  QStringLiteral("仿宋"),
        QStringLiteral("仿宋_GB2312"), QStringLiteral("楷体"),    QStringLiteral("黑体"),
        QStringLiteral("SimSun"),      QStringLiteral("NSimSun"), QStringLiteral("SimHei"),
        QStringLiteral("FangSong"),    QStringLiteral("KaiTi")};
    return installed && chinese.contains(name, Qt::CaseInsensitive) ? halfWidth : name;
}

// A font size is the height of a Chinese character; its em is 17/15 of that, so
// that one byte of text is 17 units wide at size 30, as header and footer
// fitting counts.
QFont fontFor(const QString& name, int size, bool bold) {
    QFont font(familyFor(name));
    font.setPixelSize(std::max(1, int(std::lround(size * 17.0 / 15.0))));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

bool isNumber(const QString& text) {
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (c != QLatin1Char('.') && c != QLatin1Char(',') && c != QLatin1Char('-') &&
                 c != QLatin1Char('+') && c != QLatin1Char(' '))
            return false;
    }
    return digit;
}

// Line runs: consecutive drawn pieces of one boundary become one line.
class LineRuns {
public:
    void add(double from, double to) {
        if (open_ && std::abs(from - end_) < 1e-6) {
            end_ = to;
            return;
        }
        flushInto();
        open_ = true;
        start_ = from;
        end_ = to;
    }
    void gap() { flushInto(); }
    std::vector<std::pair<double, double>> take() {
        flushInto();
        return std::move(runs_);
    }

private:
    void flushInto() {
        if (open_)
            runs_.emplace_back(start_, end_);
        open_ = false;
    }
    bool open_ = false;
    double start_ = 0, end_ = 0;
    std::vector<std::pair<double, double>> runs_;
};

} // namespace

// One font as the cells use it: the raw font gives glyphs and advances without
// shaping, which Chinese and ASCII text do not need.
struct ReportRenderer::FontEntry {
    QFont font;
    QRawFont raw;
    double ascent = 0;
    double descent = 0;
};

// A cell's text laid out once: glyphs cut to the cell's width, or (for
// characters the font lacks) the text for the painter's own font fallback.
struct ReportRenderer::Layout {
    const FontEntry* font = nullptr;
    QGlyphRun run;
    bool hasRun = false;
    QString text; // without a run
    double advance = 0;
};

ReportRenderer::ReportRenderer(std::shared_ptr<const ReportTable> table) : table_(std::move(table)) {
    const ReportTable& t = *table_;
    input_ = t.pagingInput();
    columnX_.assign(t.columnCount() + 2, 0);
    for (int c = 1; c <= t.columnCount(); ++c)
        columnX_[c + 1] = columnX_[c] + t.getColumnWidth(c);
    layouts_.resize(size_t(t.rowCount()) * t.columnCount());
    rowY_.assign(t.rowCount() + 2, 0);
    for (int r = 1; r <= t.rowCount(); ++r)
        rowY_[r + 1] = rowY_[r] + t.getRowHeight(r);
    paging_ = ReportPaging::layOut(input_);
}

ReportRenderer::~ReportRenderer() = default;

QPageLayout ReportRenderer::pageLayout() const {
    const double width = input_.pageWidth / 10.0;
    const double height = input_.pageHeight / 10.0;
    const QPageSize size(QSizeF(std::min(width, height), std::max(width, height)), QPageSize::Millimeter);
    return QPageLayout(size, width > height ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QString ReportRenderer::pageNumberText(int page) const {
    return QStringLiteral("第 %1 页 共 %2 页").arg(page + 1).arg(pageCount());
}

const ReportRenderer::FontEntry& ReportRenderer::fontOf(const ReportCellStyle& style) const {
    const QString key = style.fontName + QLatin1Char('/') + QString::number(style.fontSize) +
                        (style.bold ? QStringLiteral("b") : QString());
    auto& slot = fonts_[key];
    if (!slot) {
        slot = std::make_shared<FontEntry>();
        slot->font = fontFor(style.fontName, style.fontSize, style.bold);
        slot->raw = QRawFont::fromFont(slot->font);
        const QFontMetricsF metrics(slot->font);
        slot->ascent = metrics.ascent();
        slot->descent = metrics.descent();
    }
    return *slot;
}

const ReportRenderer::Layout& ReportRenderer::layoutOf(int row, int column, double width) const {
    auto& slot = layouts_[size_t(row - 1) * table_->columnCount() + (column - 1)];
    if (slot)
        return *slot;
    slot = std::make_unique<Layout>();
    Layout& layout = *slot;
    const ReportCellStyle& style = table_->style(row, column);
    const FontEntry* font = &fontOf(style);
    layout.font = font;
    QString text = table_->getText(row, column);
    text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    // The padding gives way before a character is dropped, and where no line
    // closes the cell on the right the text may reach into the next cell's
    // padding: a header spread to the table's width (in whole bytes, rounded)
    // keeps its last character.
    const bool open = (style.borders & ReportTable::BorderRight) == 0;
    const double room = std::max(0.0, width + (open ? cellPadding : 0));

    // A text too wide for its cell is drawn smaller, down to this share of its size;
    // what still does not fit is cut, and the cut is marked.
    const int smallestSize = std::max(1, int(std::ceil(style.fontSize * smallestShare)));
    const QString mark = QStringLiteral("…");

    const QList<quint32> glyphs =
        font->raw.isValid() ? font->raw.glyphIndexesForString(text) : QList<quint32>();
    const bool complete = font->raw.isValid() && glyphs.size() == text.size() && !glyphs.contains(0u);
    if (!complete) {
        ReportCellStyle smaller = style;
        double advance = QFontMetricsF(font->font).horizontalAdvance(text);
        while (advance > room + 1e-6 && smaller.fontSize > smallestSize) {
            --smaller.fontSize;
            font = &fontOf(smaller);
            advance = QFontMetricsF(font->font).horizontalAdvance(text);
        }
        layout.font = font;
        layout.text =
            advance > room + 1e-6 ? QFontMetricsF(font->font).elidedText(text, Qt::ElideRight, room) : text;
        layout.advance = QFontMetricsF(font->font).horizontalAdvance(layout.text);
        return layout;
    }
    QList<QPointF> advances = font->raw.advancesForGlyphIndexes(glyphs);
    const auto total = [&advances] {
        double sum = 0;
        for (const QPointF& advance : advances)
            sum += advance.x();
        return sum;
    };
    if (total() > room + 1e-6) {
        // A number cut short would read as another number: it only gets smaller.
        const bool number = isNumber(text);
        ReportCellStyle smaller = style;
        const int floor = number ? 1 : smallestSize;
        smaller.fontSize =
            std::max(floor, number ? int(style.fontSize * room / total()) : style.fontSize - 1);
        while (smaller.fontSize >= floor) {
            font = &fontOf(smaller);
            advances = font->raw.advancesForGlyphIndexes(glyphs);
            if (total() <= room + 1e-6 || smaller.fontSize == floor)
                break;
            --smaller.fontSize;
        }
        layout.font = font;
    }
    // Whole characters up to the cell's edge; where some are left out, the last
    // place that has room holds the mark.
    const bool cut = total() > room + 1e-6;
    const QList<quint32> markGlyphs = font->raw.glyphIndexesForString(mark);
    const bool markDrawable = markGlyphs.size() == 1 && markGlyphs.first() != 0u;
    const double markAdvance =
        cut && markDrawable ? font->raw.advancesForGlyphIndexes(markGlyphs).constFirst().x() : 0.0;
    const double textRoom = cut ? std::max(0.0, room - markAdvance) : room;
    QList<quint32> kept;
    QList<QPointF> positions;
    double x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (x + advances[i].x() > textRoom + 1e-6)
            break;
        // A space only moves on: the header's and footer's gaps cost nothing.
        if (text[i] != QLatin1Char(' ')) {
            kept.append(glyphs[i]);
            positions.append(QPointF(x, 0));
        }
        x += advances[i].x();
    }
    if (cut && markDrawable && markAdvance <= room + 1e-6) {
        kept.append(markGlyphs.first());
        positions.append(QPointF(x, 0));
        x += markAdvance;
    }
    layout.run.setRawFont(font->raw);
    layout.run.setGlyphIndexes(kept);
    layout.run.setPositions(positions);
    layout.hasRun = !kept.isEmpty();
    layout.advance = x;
    return layout;
}

void ReportRenderer::paintPage(QPainter& painter, int pageIndex, const QRectF& target) const {
    if (pageIndex < 0 || pageIndex >= pageCount())
        return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / input_.pageWidth, target.height() / input_.pageHeight);

    const ReportPrintSettings settings = table_->getPrintSettings();
    if (settings.pageNumberPosition >= 1 && settings.pageNumberPosition <= 6) {
        const QFont font = fontFor(QStringLiteral("宋体"), pageNumberFontSize, false);
        const QRectF box =
            ReportPaging::pageNumberBox(settings.pageNumberPosition, input_, int(pageNumberFontSize * 1.6));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(box, ReportPaging::pageNumberAlignment(settings.pageNumberPosition),
                         pageNumberText(pageIndex));
    }

    painter.translate(input_.leftMargin, input_.topMargin);
    painter.scale(paging_.scaleFactor(), paging_.scaleFactor());
    paintCells(painter, paging_.pages()[pageIndex]);
    painter.restore();
}

// The cells of one page: its rows (the headings, then its own), their tops,
// its columns, and the merges that show on it, each drawn once over the part
// that falls on the page.
struct ReportRenderer::PageGrid {
    struct Shown {
        int firstRow, lastRow, firstColumn, lastColumn; // page indexes
        int row, column;                                // table cell that holds the text
    };

    PageGrid(const ReportTable& table, const ReportPage& page, const std::vector<double>& columnX);

    int rowCount() const { return int(rows.size()); }
    double x(int columnIndex) const { return columnX[firstColumn + columnIndex] - left; }
    int mergeAt(int rowIndex, int columnIndex) const {
        return mergeOf[size_t(rowIndex) * columnCount + columnIndex];
    }
    // The cell that draws a merge: its first cell on the page; any cell outside a merge.
    bool isAnchor(int rowIndex, int columnIndex) const {
        const int merge = mergeAt(rowIndex, columnIndex);
        return merge < 0 || (shown[merge].firstRow == rowIndex && shown[merge].firstColumn == columnIndex);
    }
    QRectF cellRect(int rowIndex, int columnIndex) const;
    // The table cell whose text and style a page cell shows.
    std::pair<int, int> textCell(int rowIndex, int columnIndex) const;
    int edges(int rowIndex, int columnIndex) const {
        return table.style(rows[rowIndex], firstColumn + columnIndex).borders;
    }

    const ReportTable& table;
    const std::vector<double>& columnX;
    std::vector<int> rows; // table rows, in page order
    std::vector<double> y; // top of each page row, and the bottom of the last
    int firstColumn = 1;
    int columnCount = 0;
    double left = 0;
    std::vector<int> mergeOf; // by page cell: index into shown, -1 outside a merge
    std::vector<Shown> shown;
};

ReportRenderer::PageGrid::PageGrid(const ReportTable& pagedTable, const ReportPage& page,
                                   const std::vector<double>& pageColumnX)
    : table(pagedTable), columnX(pageColumnX), firstColumn(page.firstColumn),
      columnCount(std::max(0, page.lastColumn - page.firstColumn + 1)), left(pageColumnX[page.firstColumn]) {
    for (int row = 1; row <= table.headingRows(); ++row)
        rows.push_back(row);
    for (int row = page.firstRow; row <= page.lastRow; ++row)
        rows.push_back(row);
    y.assign(rows.size() + 1, 0);
    for (int index = 0; index < rowCount(); ++index)
        y[index + 1] = y[index] + table.getRowHeight(rows[index]);
    const auto pageIndexOfRow = [&](int row) -> int {
        if (row <= table.headingRows())
            return row - 1;
        if (row >= page.firstRow && row <= page.lastRow)
            return table.headingRows() + row - page.firstRow;
        return -1;
    };
    mergeOf.assign(size_t(rowCount()) * columnCount, -1);
    for (const ReportRange& range : table.merges()) {
        int first = -1, last = -1;
        for (int row = range.row; row <= range.lastRow(); ++row) {
            const int index = pageIndexOfRow(row);
            if (index < 0)
                continue;
            if (first < 0)
                first = index;
            last = index;
        }
        const int shownFirstColumn = std::max(range.column, firstColumn) - firstColumn;
        const int shownLastColumn = std::min(range.lastColumn(), page.lastColumn) - firstColumn;
        if (first < 0 || shownFirstColumn > shownLastColumn)
            continue;
        const int id = int(shown.size());
        shown.push_back({first, last, shownFirstColumn, shownLastColumn, range.row, range.column});
        for (int index = first; index <= last; ++index)
            for (int column = shownFirstColumn; column <= shownLastColumn; ++column)
                mergeOf[size_t(index) * columnCount + column] = id;
    }
}

QRectF ReportRenderer::PageGrid::cellRect(int rowIndex, int columnIndex) const {
    const int merge = mergeAt(rowIndex, columnIndex);
    if (merge < 0)
        return QRectF(x(columnIndex), y[rowIndex], x(columnIndex + 1) - x(columnIndex),
                      y[rowIndex + 1] - y[rowIndex]);
    const Shown& span = shown[merge];
    return QRectF(x(span.firstColumn), y[span.firstRow], x(span.lastColumn + 1) - x(span.firstColumn),
                  y[span.lastRow + 1] - y[span.firstRow]);
}

std::pair<int, int> ReportRenderer::PageGrid::textCell(int rowIndex, int columnIndex) const {
    const int merge = mergeAt(rowIndex, columnIndex);
    return merge < 0 ? std::pair(rows[rowIndex], firstColumn + columnIndex)
                     : std::pair(shown[merge].row, shown[merge].column);
}

void ReportRenderer::paintCells(QPainter& painter, const ReportPage& page) const {
    const PageGrid grid(*table_, page, columnX_);
    if (grid.rowCount() == 0 || grid.columnCount <= 0)
        return;
    paintBackgrounds(painter, grid);
    paintLines(painter, grid);
    paintTexts(painter, grid);
}

void ReportRenderer::paintBackgrounds(QPainter& painter, const PageGrid& grid) const {
    // In runs of one colour along each row, and all rectangles of one colour
    // painted at once.
    std::vector<std::pair<int, std::vector<QRectF>>> fills;
    const auto fill = [&fills](int colour, const QRectF& rect) {
        auto found = std::find_if(fills.begin(), fills.end(),
                                  [colour](const auto& entry) { return entry.first == colour; });
        if (found == fills.end())
            found = fills.insert(fills.end(), {colour, {}});
        found->second.push_back(rect);
    };
    for (int rowIndex = 0; rowIndex < grid.rowCount(); ++rowIndex) {
        int runStart = -1;
        int runColour = ReportCellStyle::noBackground;
        const auto flush = [&](int end) {
            if (runStart >= 0 && runColour != ReportCellStyle::noBackground)
                fill(runColour, QRectF(grid.x(runStart), grid.y[rowIndex], grid.x(end) - grid.x(runStart),
                                       grid.y[rowIndex + 1] - grid.y[rowIndex]));
            runStart = -1;
        };
        for (int columnIndex = 0; columnIndex < grid.columnCount; ++columnIndex) {
            if (grid.mergeAt(rowIndex, columnIndex) >= 0) {
                flush(columnIndex);
                if (grid.isAnchor(rowIndex, columnIndex)) {
                    const auto [row, column] = grid.textCell(rowIndex, columnIndex);
                    const int colour = table_->style(row, column).background;
                    if (colour != ReportCellStyle::noBackground)
                        fill(colour, grid.cellRect(rowIndex, columnIndex));
                }
                continue;
            }
            const int colour = table_->style(grid.rows[rowIndex], grid.firstColumn + columnIndex).background;
            if (runStart >= 0 && colour == runColour)
                continue;
            flush(columnIndex);
            runStart = columnIndex;
            runColour = colour;
        }
        flush(grid.columnCount);
    }
    painter.setPen(Qt::NoPen);
    for (const auto& [colour, rects] : fills) {
        painter.setBrush(BgrColour::toColour(colour));
        painter.drawRects(rects.data(), int(rects.size()));
    }
}

void ReportRenderer::paintLines(QPainter& painter, const PageGrid& grid) const {
    // A line between two cells is drawn when either of them has that edge; no
    // line inside a merge. Each boundary is drawn as few long lines.
    QPen pen(Qt::black);
    const double deviceScale = std::abs(painter.deviceTransform().m11());
    pen.setWidthF(lineWidth * deviceScale < 1.0 ? 0.0 : lineWidth); // a cosmetic pixel when small
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const int rowCount = grid.rowCount();
    const int columnCount = grid.columnCount;
    std::vector<QLineF> lines;
    for (int boundary = 0; boundary <= rowCount; ++boundary) {
        LineRuns runs;
        for (int column = 0; column < columnCount; ++column) {
            const bool above = boundary > 0 && (grid.edges(boundary - 1, column) & ReportTable::BorderBottom);
            const bool below = boundary < rowCount && (grid.edges(boundary, column) & ReportTable::BorderTop);
            const bool inside = boundary > 0 && boundary < rowCount &&
                                grid.mergeAt(boundary - 1, column) >= 0 &&
                                grid.mergeAt(boundary - 1, column) == grid.mergeAt(boundary, column);
            if ((above || below) && !inside)
                runs.add(grid.x(column), grid.x(column + 1));
            else
                runs.gap();
        }
        for (const auto& [from, to] : runs.take())
            lines.emplace_back(from, grid.y[boundary], to, grid.y[boundary]);
    }
    for (int boundary = 0; boundary <= columnCount; ++boundary) {
        LineRuns runs;
        for (int row = 0; row < rowCount; ++row) {
            const bool before = boundary > 0 && (grid.edges(row, boundary - 1) & ReportTable::BorderRight);
            const bool after =
                boundary < columnCount && (grid.edges(row, boundary) & ReportTable::BorderLeft);
            const bool inside = boundary > 0 && boundary < columnCount &&
                                grid.mergeAt(row, boundary - 1) >= 0 &&
                                grid.mergeAt(row, boundary - 1) == grid.mergeAt(row, boundary);
            if ((before || after) && !inside)
                runs.add(grid.y[row], grid.y[row + 1]);
            else
                runs.gap();
        }
        for (const auto& [from, to] : runs.take())
            lines.emplace_back(grid.x(boundary), from, grid.x(boundary), to);
    }
    if (!lines.empty())
        painter.drawLines(lines.data(), int(lines.size()));
}

void ReportRenderer::paintTexts(QPainter& painter, const PageGrid& grid) const {
    // The glyphs of one font and colour go out as one run per page.
    struct Batch {
        const FontEntry* font;
        int colour;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<Batch> batches;
    const QFont* currentFont = nullptr;
    int currentColour = -1;
    for (int rowIndex = 0; rowIndex < grid.rowCount(); ++rowIndex) {
        for (int columnIndex = 0; columnIndex < grid.columnCount; ++columnIndex) {
            if (!grid.isAnchor(rowIndex, columnIndex))
                continue;
            const auto [row, column] = grid.textCell(rowIndex, columnIndex);
            if (!table_->hasText(row, column))
                continue;
            const QRectF rect = grid.cellRect(rowIndex, columnIndex);
            const Layout& layout = layoutOf(row, column, rect.width());
            if (!layout.hasRun && layout.text.isEmpty())
                continue;
            const ReportCellStyle& style = table_->style(row, column);
            const QPointF origin =
                textOrigin(rect, layout, ReportCellStyle::alignmentOfCode(style.alignment));
            if (layout.hasRun) {
                auto batch = std::find_if(batches.begin(), batches.end(), [&](const Batch& candidate) {
                    return candidate.font == layout.font && candidate.colour == style.textColour;
                });
                if (batch == batches.end())
                    batch = batches.insert(batches.end(), Batch{layout.font, style.textColour, {}, {}});
                const QList<QPointF> positions = layout.run.positions();
                batch->glyphs.append(layout.run.glyphIndexes());
                for (const QPointF& position : positions)
                    batch->positions.append(QPointF(origin.x() + position.x(), origin.y()));
                continue;
            }
            // Characters the font lacks: the painter's font fallback, clipped.
            if (style.textColour != currentColour) {
                painter.setPen(BgrColour::toColour(style.textColour));
                currentColour = style.textColour;
            }
            if (currentFont != &layout.font->font) {
                painter.setFont(layout.font->font);
                currentFont = &layout.font->font;
            }
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
            painter.drawText(origin, layout.text);
            painter.restore();
        }
    }
    for (const Batch& batch : batches) {
        QGlyphRun run;
        run.setRawFont(batch.font->raw);
        run.setGlyphIndexes(batch.glyphs);
        run.setPositions(batch.positions);
        painter.setPen(BgrColour::toColour(batch.colour));
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
}

QPointF ReportRenderer::textOrigin(const QRectF& rect, const Layout& layout, Qt::Alignment alignment) {
    // Left, centred or right within the padding, never out of the cell.
    const QRectF inner = rect.adjusted(cellPadding, 0, -cellPadding, 0);
    double x = inner.left();
    if (alignment & Qt::AlignHCenter)
        x = inner.center().x() - layout.advance / 2;
    else if (alignment & Qt::AlignRight)
        x = inner.right() - layout.advance;
    x = std::max(std::min(x, rect.right() - layout.advance), rect.left());
    const double ascent = layout.font->ascent;
    const double descent = layout.font->descent;
    if (alignment & Qt::AlignTop)
        return {x, rect.top() + cellPadding + ascent};
    if (alignment & Qt::AlignBottom)
        return {x, rect.bottom() - cellPadding / 2.0 - descent};
    return {x, rect.center().y() + (ascent - descent) / 2};
}

QString ReportRenderer::title() const {
    return table_->documentTitle();
}
