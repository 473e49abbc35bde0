#include "report/ReportRenderer.h"

#include "report/PdfTextRepair.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <algorithm>
#include <cmath>

namespace {

constexpr int cellPadding = 8; // tenths of a millimetre inside each cell edge
constexpr int lineWidth = 2;   // 0.2 mm
constexpr int pageNumberFontSize = 30;

QColor colourOf(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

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
    const ReportPrintSettings settings = t.getPrintSettings();
    input_.pageWidth = t.pageWidth();
    input_.pageHeight = t.pageHeight();
    input_.leftMargin = settings.leftMargin;
    input_.topMargin = settings.topMargin;
    input_.rightMargin = settings.rightMargin;
    input_.bottomMargin = settings.bottomMargin;
    input_.rowsPerPage = settings.rowsPerPage;
    input_.scale = settings.scale;
    input_.headingRows = t.headingRows();
    columnX_.assign(t.columnCount() + 2, 0);
    for (int c = 1; c <= t.columnCount(); ++c) {
        input_.columnWidths.push_back(t.getColumnWidth(c));
        columnX_[c + 1] = columnX_[c] + t.getColumnWidth(c);
    }
    layouts_.resize(size_t(t.rowCount()) * t.columnCount());
    rowY_.assign(t.rowCount() + 2, 0);
    for (int r = 1; r <= t.rowCount(); ++r) {
        input_.rowHeights.push_back(t.getRowHeight(r));
        rowY_[r + 1] = rowY_[r] + t.getRowHeight(r);
    }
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
    const QString key =
        style.fontName + QLatin1Char('/') + QString::number(style.fontSize) + (style.bold ? "b" : "");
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

    const QList<quint32> glyphs =
        font->raw.isValid() ? font->raw.glyphIndexesForString(text) : QList<quint32>();
    const bool complete = font->raw.isValid() && glyphs.size() == text.size() && !glyphs.contains(0u);
    if (!complete) {
        layout.text = text;
        layout.advance = QFontMetricsF(font->font).horizontalAdvance(text);
        return layout;
    }
    QList<QPointF> advances = font->raw.advancesForGlyphIndexes(glyphs);
    // A number cut short would read as another number: it gets smaller instead.
    const auto total = [&advances] {
        double sum = 0;
        for (const QPointF& advance : advances)
            sum += advance.x();
        return sum;
    };
    if (total() > room + 1e-6 && isNumber(text)) {
        ReportCellStyle smaller = style;
        smaller.fontSize = int(style.fontSize * room / total());
        while (smaller.fontSize > 1) {
            font = &fontOf(smaller);
            advances = font->raw.advancesForGlyphIndexes(glyphs);
            if (total() <= room + 1e-6)
                break;
            --smaller.fontSize;
        }
        layout.font = font;
    }
    // Whole characters up to the cell's edge: what does not fit is not drawn.
    QList<quint32> kept;
    QList<QPointF> positions;
    double x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (x + advances[i].x() > room + 1e-6)
            break;
        // A space only moves on: the header's and footer's gaps cost nothing.
        if (text[i] != QLatin1Char(' ')) {
            kept.append(glyphs[i]);
            positions.append(QPointF(x, 0));
        }
        x += advances[i].x();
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

void ReportRenderer::paintCells(QPainter& painter, const ReportPage& page) const {
    const ReportTable& table = *table_;
    // The rows of this page: the headings, then the page's own rows.
    std::vector<int> rows;
    for (int r = 1; r <= table.headingRows(); ++r)
        rows.push_back(r);
    for (int r = page.firstRow; r <= page.lastRow; ++r)
        rows.push_back(r);
    const int rowCount = int(rows.size());
    const int firstColumn = page.firstColumn;
    const int columnCount = page.lastColumn - page.firstColumn + 1;
    if (rowCount == 0 || columnCount <= 0)
        return;
    std::vector<double> y(rowCount + 1, 0);
    for (int i = 0; i < rowCount; ++i)
        y[i + 1] = y[i] + table.getRowHeight(rows[i]);
    const double left = columnX_[firstColumn];
    const auto x = [&](int columnIndex) { return columnX_[firstColumn + columnIndex] - left; };
    const auto pageIndexOfRow = [&](int row) -> int {
        if (row <= table.headingRows())
            return row - 1;
        if (row >= page.firstRow && row <= page.lastRow)
            return table.headingRows() + row - page.firstRow;
        return -1;
    };

    // Merges on this page: every visible cell of one knows its merge; the first
    // visible cell draws it over the visible part.
    std::vector<int> mergeOf(size_t(rowCount) * columnCount, -1);
    struct Shown {
        int firstRow, lastRow, firstColumn, lastColumn; // page indexes
        int row, column;                                // table cell that holds the text
    };
    std::vector<Shown> shown;
    const QList<ReportRange>& merges = table.merges();
    for (int m = 0; m < merges.size(); ++m) {
        const ReportRange& range = merges[m];
        int first = -1, last = -1;
        for (int r = range.row; r <= range.lastRow(); ++r) {
            const int index = pageIndexOfRow(r);
            if (index < 0)
                continue;
            if (first < 0)
                first = index;
            last = index;
        }
        const int c0 = std::max(range.column, firstColumn) - firstColumn;
        const int c1 = std::min(range.lastColumn(), page.lastColumn) - firstColumn;
        if (first < 0 || c0 > c1)
            continue;
        const int id = int(shown.size());
        shown.push_back({first, last, c0, c1, range.row, range.column});
        for (int i = first; i <= last; ++i)
            for (int c = c0; c <= c1; ++c)
                mergeOf[size_t(i) * columnCount + c] = id;
    }
    const auto cellMerge = [&](int i, int c) { return mergeOf[size_t(i) * columnCount + c]; };
    const auto isAnchor = [&](int i, int c) {
        const int id = cellMerge(i, c);
        return id < 0 || (shown[id].firstRow == i && shown[id].firstColumn == c);
    };
    const auto cellRect = [&](int i, int c) {
        const int id = cellMerge(i, c);
        if (id < 0)
            return QRectF(x(c), y[i], x(c + 1) - x(c), y[i + 1] - y[i]);
        const Shown& s = shown[id];
        return QRectF(x(s.firstColumn), y[s.firstRow], x(s.lastColumn + 1) - x(s.firstColumn),
                      y[s.lastRow + 1] - y[s.firstRow]);
    };
    const auto textCell = [&](int i, int c) {
        const int id = cellMerge(i, c);
        return id < 0 ? std::pair(rows[i], firstColumn + c) : std::pair(shown[id].row, shown[id].column);
    };

    // Backgrounds, in runs of one colour along each row, and all rectangles of
    // one colour painted at once.
    std::vector<std::pair<int, std::vector<QRectF>>> fills;
    const auto fill = [&fills](int colour, const QRectF& rect) {
        auto found =
            std::find_if(fills.begin(), fills.end(), [colour](const auto& f) { return f.first == colour; });
        if (found == fills.end())
            found = fills.insert(fills.end(), {colour, {}});
        found->second.push_back(rect);
    };
    for (int i = 0; i < rowCount; ++i) {
        int runStart = -1;
        int runColour = ReportCellStyle::noBackground;
        const auto flush = [&](int end) {
            if (runStart >= 0 && runColour != ReportCellStyle::noBackground)
                fill(runColour, QRectF(x(runStart), y[i], x(end) - x(runStart), y[i + 1] - y[i]));
            runStart = -1;
        };
        for (int c = 0; c < columnCount; ++c) {
            if (cellMerge(i, c) >= 0) {
                flush(c);
                if (isAnchor(i, c)) {
                    const auto [r, col] = textCell(i, c);
                    const int colour = table.style(r, col).background;
                    if (colour != ReportCellStyle::noBackground)
                        fill(colour, cellRect(i, c));
                }
                continue;
            }
            const int colour = table.style(rows[i], firstColumn + c).background;
            if (runStart >= 0 && colour == runColour)
                continue;
            flush(c);
            runStart = c;
            runColour = colour;
        }
        flush(columnCount);
    }
    painter.setPen(Qt::NoPen);
    for (const auto& [colour, rects] : fills) {
        painter.setBrush(colourOf(colour));
        painter.drawRects(rects.data(), int(rects.size()));
    }

    // Borders: a line between two cells is drawn when either of them has that
    // edge; no line inside a merge. Each boundary is drawn as few long lines.
    QPen pen(Qt::black);
    const double deviceScale = std::abs(painter.deviceTransform().m11());
    pen.setWidthF(lineWidth * deviceScale < 1.0 ? 0.0 : lineWidth); // a cosmetic pixel when small
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const auto edges = [&](int i, int c) { return table.style(rows[i], firstColumn + c).borders; };
    std::vector<QLineF> lines;
    for (int b = 0; b <= rowCount; ++b) {
        LineRuns runs;
        for (int c = 0; c < columnCount; ++c) {
            const bool above = b > 0 && (edges(b - 1, c) & ReportTable::BorderBottom);
            const bool below = b < rowCount && (edges(b, c) & ReportTable::BorderTop);
            const bool inside =
                b > 0 && b < rowCount && cellMerge(b - 1, c) >= 0 && cellMerge(b - 1, c) == cellMerge(b, c);
            if ((above || below) && !inside)
                runs.add(x(c), x(c + 1));
            else
                runs.gap();
        }
        for (const auto& [from, to] : runs.take())
            lines.emplace_back(from, y[b], to, y[b]);
    }
    for (int b = 0; b <= columnCount; ++b) {
        LineRuns runs;
        for (int i = 0; i < rowCount; ++i) {
            const bool before = b > 0 && (edges(i, b - 1) & ReportTable::BorderRight);
            const bool after = b < columnCount && (edges(i, b) & ReportTable::BorderLeft);
            const bool inside = b > 0 && b < columnCount && cellMerge(i, b - 1) >= 0 &&
                                cellMerge(i, b - 1) == cellMerge(i, b);
            if ((before || after) && !inside)
                runs.add(y[i], y[i + 1]);
            else
                runs.gap();
        }
        for (const auto& [from, to] : runs.take())
            lines.emplace_back(x(b), from, x(b), to);
    }
    if (!lines.empty())
        painter.drawLines(lines.data(), int(lines.size()));

    // Texts: the glyphs of one font and colour go out as one run per page.
    struct Batch {
        const FontEntry* font;
        int colour;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<Batch> batches;
    const QFont* currentFont = nullptr;
    int currentColour = -1;
    for (int i = 0; i < rowCount; ++i) {
        for (int c = 0; c < columnCount; ++c) {
            if (!isAnchor(i, c))
                continue;
            const auto [r, col] = textCell(i, c);
            if (!table.hasText(r, col))
                continue;
            const QRectF rect = cellRect(i, c);
            const Layout& layout = layoutOf(r, col, rect.width());
            if (!layout.hasRun && layout.text.isEmpty())
                continue;
            const ReportCellStyle& style = table.style(r, col);
            const Qt::Alignment alignment = ReportCellStyle::alignmentOfCode(style.alignment);
            const QRectF inner = rect.adjusted(cellPadding, 0, -cellPadding, 0);
            double tx = inner.left();
            if (alignment & Qt::AlignHCenter)
                tx = inner.center().x() - layout.advance / 2;
            else if (alignment & Qt::AlignRight)
                tx = inner.right() - layout.advance;
            tx = std::max(std::min(tx, rect.right() - layout.advance), rect.left());
            const double ascent = layout.font->ascent;
            const double descent = layout.font->descent;
            double baseline;
            if (alignment & Qt::AlignTop)
                baseline = rect.top() + cellPadding + ascent;
            else if (alignment & Qt::AlignBottom)
                baseline = rect.bottom() - cellPadding / 2.0 - descent;
            else
                baseline = rect.center().y() + (ascent - descent) / 2;
            if (layout.hasRun) {
                auto batch = std::find_if(batches.begin(), batches.end(), [&](const Batch& b) {
                    return b.font == layout.font && b.colour == style.textColour;
                });
                if (batch == batches.end())
                    batch = batches.insert(batches.end(), Batch{layout.font, style.textColour, {}, {}});
                const QList<QPointF> positions = layout.run.positions();
                batch->glyphs.append(layout.run.glyphIndexes());
                for (const QPointF& position : positions)
                    batch->positions.append(QPointF(tx + position.x(), baseline));
                continue;
            }
            // Characters the font lacks: the painter's font fallback, clipped.
            if (style.textColour != currentColour) {
                painter.setPen(colourOf(style.textColour));
                currentColour = style.textColour;
            }
            if (currentFont != &layout.font->font) {
                painter.setFont(layout.font->font);
                currentFont = &layout.font->font;
            }
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
            painter.drawText(QPointF(tx, baseline), layout.text);
            painter.restore();
        }
    }
    for (const Batch& batch : batches) {
        QGlyphRun run;
        run.setRawFont(batch.font->raw);
        run.setGlyphIndexes(batch.glyphs);
        run.setPositions(batch.positions);
        painter.setPen(colourOf(batch.colour));
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
}

bool ReportRenderer::paintAll(QPagedPaintDevice& device) const {
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF target(0, 0, device.width(), device.height());
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0 && !device.newPage())
            return false;
        paintPage(painter, page, target);
    }
    return painter.end();
}

bool ReportRenderer::writePdf(const QString& path) const {
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("schedule"));
        if (!paintAll(writer))
            return false;
    } // the file is complete once the writer has gone
    return PdfTextRepair::repairFile(path);
}
