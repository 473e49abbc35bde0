/*
 * Holds a report as a grid of cells and converts it to and from a checksummed binary block. A cell
 * stores its text and a number into a shared list of distinct styles; the style setters go through
 * restyle, which asks intern for the number of the changed style. Callers count rows and columns
 * from 1, while the vectors count from 0. Inserting rows or columns and deleting columns also
 * moves the merged ranges, so both must change together. saveTemplate and loadTemplate walk the
 * same fields in the same order, and pagingInput hands the sizes on for paging.
 */
#include "report/ReportTable.h"

#include <QtEndian>
#include <algorithm>
#include <unordered_map>

namespace {

// Serialized form, all integers little endian:
//   "RTBL", version u16, body length u32, body, CRC-16 (ISO 3309) of the body u16.
// Body: rows u32, columns u32, heading rows u32, column widths i32 x columns,
// row heights i32 x rows, styles (count u32; each: font name (u16 length + UTF-8),
// size i32, colour i32, bold u8, background i32, alignment u8, borders u8),
// style index u32 per cell (row by row), texts (count u32; each: row u32,
// column u32, u32 length + UTF-8), merges (count u32; each 4 x u32).
constexpr char magic[4] = {'R', 'T', 'B', 'L'};
// The loader accepts exactly this number, so a change to the body layout needs a new one, or
// existing blocks would be read with the wrong field order.
constexpr quint16 formatVersion = 1;
// Header 10 and trailer 2 make 12 bytes the shortest block that gets past the first check in
// loadTemplate.
constexpr int headerSize = 4 + 2 + 4;
constexpr int trailerSize = 2;
// Far above any template, far below what could hurt: a block claims no more.
constexpr qsizetype maximumBlock = qsizetype(16) * 1024 * 1024;
// With these two limits the cell style section is at most 100000 x 1000 x 4 = 400,000,000 bytes,
// which still fits a 32-bit integer, so the size sums in loadTemplate cannot overflow.
constexpr quint32 maximumRows = 100000;
constexpr quint32 maximumColumns = 1000;
// Upper bound for the style count a block may state; cells refer to styles by position, so the
// highest usable style number is one less than the count.
constexpr quint32 maximumStyles = 65536;
constexpr int maximumLength = 1000000; // tenths of a millimetre, 100 m

// Appends values to a growing byte array, converting integers to little endian whatever the host
// order is. Its methods mirror those of BlockReader: a change to one needs the same change in the
// other.
class BlockWriter {
public:
    void u8(quint8 value) { bytes.append(char(value)); }
    void u16(quint16 value) {
        char raw[2];
        qToLittleEndian(value, raw);
        bytes.append(raw, 2);
    }
    void u32(quint32 value) {
        char raw[4];
        qToLittleEndian(value, raw);
        bytes.append(raw, 4);
    }
    void i32(qint32 value) { u32(quint32(value)); }
    // The text is cut to 65535 bytes of UTF-8 before its length is written, so the 16-bit length
    // always matches the bytes that follow.
    void text16(const QString& text) {
        const QByteArray utf8 = text.toUtf8().left(0xFFFF);
        u16(quint16(utf8.size()));
        bytes.append(utf8);
    }
    void text32(const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        u32(quint32(utf8.size()));
        bytes.append(utf8);
    }
    QByteArray bytes;
};

// Every read checks the bytes left first; a failed read sticks.
class BlockReader {
public:
    // The reader holds only a view, so the bytes must outlive it.
    explicit BlockReader(QByteArrayView bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    // The block ended (or a count ran past it) before a read, rather than a value being out of range.
    bool ranShort() const { return ranShort_; }
    qsizetype left() const { return bytes_.size() - position_; }
    // Decides for every read whether it may go on. After any failure, including a value refused by
    // length(), it keeps returning false, but ranShort_ is set only when the bytes really ran out,
    // which lets the error text tell the two cases apart. A negative count can arise from a large
    // 32-bit length where qsizetype has 32 bits.
    bool need(qsizetype count) {
        if (ok_ && (count < 0 || count > left()))
            ranShort_ = true;
        if (ranShort_)
            ok_ = false;
        return ok_;
    }
    // A failed read gives 0 and leaves the position alone, so a caller may read several fields in
    // a row and test ok() once afterwards.
    quint8 u8() { return need(1) ? quint8(bytes_[position_++]) : 0; }
    quint16 u16() {
        if (!need(2))
            return 0;
        const quint16 value = qFromLittleEndian<quint16>(bytes_.data() + position_);
        position_ += 2;
        return value;
    }
    quint32 u32() {
        if (!need(4))
            return 0;
        const quint32 value = qFromLittleEndian<quint32>(bytes_.data() + position_);
        position_ += 4;
        return value;
    }
    qint32 i32() { return qint32(u32()); }
    // The length comes from the block itself, so it is checked before any byte is touched; a
    // failed length read arrives here as 0 and still yields an empty text.
    QString utf8(qsizetype length) {
        if (!need(length))
            return {};
        QString text = QString::fromUtf8(bytes_.data() + position_, length);
        position_ += length;
        return text;
    }
    QString text16() { return utf8(u16()); }
    QString text32() { return utf8(u32()); }
    // Reads a measure and accepts 0 to maximumLength. The value is stored even when refused, so
    // that the caller can show it in the error message.
    bool length(qint32& value) {
        value = i32();
        if (value < 0 || value > maximumLength)
            ok_ = false;
        return ok_;
    }

private:
    QByteArrayView bytes_;
    qsizetype position_ = 0;
    bool ok_ = true;
    bool ranShort_ = false;
};

// Rows come first and have no cells yet; insertColumns then gives each of the 3 rows its 2 cells
// and sets both columns to the default width.
ReportTable makeEmptyTemplate() {
    ReportTable table;
    table.appendRows(3);
    table.insertColumns(1, 2);
    return table;
}

} // namespace

// Style 0 must exist before any cell does: makeRow and insertColumns write 0 into new cells
// without calling intern, and style() falls back to the first entry.
ReportTable::ReportTable() {
    intern(ReportCellStyle{});
}

QByteArray ReportTable::emptyTemplate() {
    // The block is the facility's constant; it is made once from the shape it
    // describes so that it always matches the format this build reads.
    static const QByteArray block = makeEmptyTemplate().saveTemplate();
    return block;
}

// Writes the body first, because the header needs its length and the trailer its checksum. Print
// settings are not part of the block. Styles are written in the order of their numbers, so the
// style numbers in the cells stay valid without translation.
QByteArray ReportTable::saveTemplate() const {
    BlockWriter body;
    body.u32(quint32(rows_.size()));
    body.u32(quint32(columnCount_));
    body.u32(quint32(headingRows_));
    for (int width : columnWidths_)
        body.i32(width);
    for (const Row& row : rows_)
        body.i32(row.height);
    body.u32(quint32(styles_.size()));
    for (const ReportCellStyle& style : styles_) {
        body.text16(style.fontName);
        body.i32(style.fontSize);
        body.i32(style.textColour);
        body.u8(style.bold ? 1 : 0);
        body.i32(style.background);
        body.u8(quint8(style.alignment));
        body.u8(quint8(style.borders));
    }
    // The number of texts precedes the entries, so it is counted here while the style numbers are
    // written. The test for an empty text must stay the same as in the loop below, or the count
    // would not match the entries.
    quint32 texts = 0;
    for (const Row& row : rows_) {
        for (std::uint32_t id : row.styles)
            body.u32(id);
        texts += quint32(
            std::count_if(row.texts.begin(), row.texts.end(), [](const QString& t) { return !t.isEmpty(); }));
    }
    body.u32(texts);
    // Only cells with text are listed, each with its 1-based row and column; the loader leaves all
    // others empty.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount_; ++c)
            if (!rows_[r].texts[c].isEmpty()) {
                body.u32(quint32(r + 1));
                body.u32(quint32(c + 1));
                body.text32(rows_[r].texts[c]);
            }
    body.u32(quint32(merges_.size()));
    for (const ReportRange& range : merges_) {
        body.u32(quint32(range.row));
        body.u32(quint32(range.column));
        body.u32(quint32(range.rows));
        body.u32(quint32(range.columns));
    }

    BlockWriter block;
    block.bytes.append(magic, 4);
    block.u16(formatVersion);
    block.u32(quint32(body.bytes.size()));
    block.bytes.append(body.bytes);
    // The checksum covers the body alone, not the magic, version or length; loadTemplate compares
    // over the same bytes.
    block.u16(qChecksum(body.bytes, Qt::ChecksumIso3309));
    return block.bytes;
}

// Checks the frame first (size, magic, version, body length, checksum), then reads the body field
// by field. The first problem ends the load with its offset, the part concerned, what was expected
// and what was found.
TemplateLoad ReportTable::loadTemplate(const QByteArray& block) {
    const auto number = [](qint64 value) { return QString::number(value); };
    const auto range = [](qint64 low, qint64 high) { return QStringLiteral(" %1 到 %2").arg(low).arg(high); };
    const auto bytesLeft = [](qsizetype count) { return QStringLiteral("只余 %1 字节").arg(count); };
    // The lower bound of 12 bytes also makes the fixed slices of header and trailer below valid.
    if (block.size() < headerSize + trailerSize || block.size() > maximumBlock)
        return TemplateLoad::failedAt(0, QStringLiteral("长度"),
                                      range(headerSize + trailerSize, maximumBlock) + QStringLiteral(" 字节"),
                                      number(block.size()));
    if (!block.startsWith(magic))
        return TemplateLoad::failedAt(0, QStringLiteral("文件头"), QStringLiteral(" RTBL"),
                                      QString::fromLatin1(block.left(4).toHex(' ')));
    BlockReader header(QByteArrayView(block).sliced(4, 6));
    if (const quint16 version = header.u16(); version != formatVersion)
        return TemplateLoad::failedAt(4, QStringLiteral("版本"), QStringLiteral(" %1").arg(formatVersion),
                                      number(version));
    const quint32 bodyLength = header.u32();
    // The stated length must fit exactly: a block of 112 bytes has to say 100. Longer and shorter
    // statements are both refused, so the body slice never reaches into the trailer.
    if (qsizetype(bodyLength) != block.size() - headerSize - trailerSize)
        return TemplateLoad::failedAt(6, QStringLiteral("正文长度"),
                                      QStringLiteral(" %1").arg(block.size() - headerSize - trailerSize),
                                      number(bodyLength));
    const QByteArrayView bodyBytes = QByteArrayView(block).sliced(headerSize, bodyLength);
    BlockReader trailer(QByteArrayView(block).last(trailerSize));
    // Compared before the body is parsed, so a damaged block is reported as such and not as some
    // odd value inside it.
    const quint16 checksum = qChecksum(bodyBytes, Qt::ChecksumIso3309);
    if (const quint16 stored = trailer.u16(); stored != checksum)
        return TemplateLoad::failedAt(block.size() - trailerSize, QStringLiteral("校验和"),
                                      QStringLiteral(" %1").arg(checksum), number(stored));

    BlockReader in(bodyBytes);
    // Offsets are told from the start of the block, as a hex view shows them.
    qsizetype at = 0;
    // Remembers where the next item begins. Once the three counts are read, 12 body bytes are used
    // and the offset becomes 10 + 12 = 22. It has to be called before the read, because failed()
    // reports this start and not the place where the reader stopped.
    const auto mark = [&] { at = headerSize + (bodyBytes.size() - in.left()); };
    // When the bytes ran out, the value read is just a 0 put in its place, so the message gives
    // the bytes left instead.
    const auto failed = [&](const QString& part, const QString& expected, const QString& found) {
        return TemplateLoad::failedAt(at, part, expected, in.ranShort() ? bytesLeft(in.left()) : found);
    };
    mark();
    const quint32 rows = in.u32();
    const quint32 columns = in.u32();
    const quint32 headings = in.u32();
    if (!in.ok() || rows > maximumRows)
        return failed(QStringLiteral("行数"), range(0, maximumRows), number(rows));
    if (columns > maximumColumns)
        return failed(QStringLiteral("列数"), range(0, maximumColumns), number(columns));
    if (headings > rows)
        return failed(QStringLiteral("标题行数"), range(0, rows), number(headings));
    // Each count is checked against the bytes left before anything is allocated.
    mark();
    // For 3 rows and 2 columns this asks for (2 + 3) x 4 = 20 bytes. Passing it means that the
    // reads in the two loops below can fail only on range.
    if (!in.need(qsizetype(columns + rows) * 4))
        return failed(QStringLiteral("列宽和行高"),
                      QStringLiteral(" %1 字节").arg(qsizetype(columns + rows) * 4), bytesLeft(in.left()));
    // Everything is read into a separate table that replaces this one at the very end, so a failed
    // load leaves the current contents untouched. The print settings are carried over because the
    // block has none.
    ReportTable loaded;
    loaded.printSettings_ = printSettings_;
    loaded.columnCount_ = int(columns);
    loaded.headingRows_ = int(headings);
    loaded.columnWidths_.resize(columns);
    for (int& width : loaded.columnWidths_) {
        mark();
        if (!in.length(width))
            return failed(QStringLiteral("列宽"), range(0, maximumLength), number(width));
    }
    loaded.rows_.resize(rows);
    for (Row& row : loaded.rows_) {
        mark();
        if (!in.length(row.height))
            return failed(QStringLiteral("行高"), range(0, maximumLength), number(row.height));
    }

    mark();
    const quint32 styleCount = in.u32();
    // Zero styles are refused because every cell needs a valid style number and style() returns
    // the first entry for positions outside the table.
    if (!in.ok() || styleCount == 0 || styleCount > maximumStyles)
        return failed(QStringLiteral("样式数"), range(1, maximumStyles), number(styleCount));
    // The smallest style takes 17 bytes: 2 for an empty font name's length, 4 + 4 for size and
    // colour, 1 for bold, 4 for background, 1 + 1 for alignment and borders.
    if (!in.need(qsizetype(styleCount) * 17))
        return failed(QStringLiteral("样式"), QStringLiteral("至少 %1 字节").arg(qsizetype(styleCount) * 17),
                      bytesLeft(in.left()));
    // The constructor has already added the default style. It must go, or the block's first style
    // would get number 1 while the cells refer to it as 0.
    loaded.styles_.clear();
    loaded.styleIds_.clear();
    for (quint32 i = 0; i < styleCount; ++i) {
        mark();
        const QString part = QStringLiteral("样式 %1").arg(i + 1);
        ReportCellStyle style;
        style.fontName = in.text16();
        style.fontSize = in.i32();
        style.textColour = in.i32() & 0xFFFFFF;
        style.bold = in.u8() != 0;
        // Any negative value means no background; otherwise the low 24 bits are the colour. The
        // sign has to be tested before masking, which would remove it.
        const qint32 background = in.i32();
        style.background = background < 0 ? ReportCellStyle::noBackground : (background & 0xFFFFFF);
        style.alignment = in.u8();
        style.borders = in.u8() & 0x0F;
        if (!in.ok() || style.fontSize < 0 || style.fontSize > maximumLength)
            return failed(part, QStringLiteral("字号") + range(0, maximumLength), number(style.fontSize));
        if (style.alignment < 1 || style.alignment > 9)
            return failed(part, QStringLiteral("对齐方式") + range(1, 9), number(style.alignment));
        // styleIds_ gives one number per style, so a repeated style would leave two numbers for
        // the same thing and intern could return only one of them. The comparison sees the values
        // after masking.
        if (loaded.styleIds_.contains(style))
            return failed(part, QStringLiteral("与前面的样式不同"),
                          QStringLiteral("同样式 %1").arg(loaded.styleIds_.value(style) + 1));
        loaded.styleIds_.insert(style, i);
        loaded.styles_.push_back(style);
    }

    mark();
    // Checked as a whole before the rows get their cells: 3 rows of 2 columns need 24 bytes. A
    // small block that states huge counts therefore ends here without a large allocation.
    if (!in.need(qsizetype(rows) * columns * 4))
        return failed(QStringLiteral("单元格样式"),
                      QStringLiteral(" %1 字节").arg(qsizetype(rows) * columns * 4), bytesLeft(in.left()));
    for (Row& row : loaded.rows_) {
        row.texts.resize(columns);
        row.styles.resize(columns);
        for (std::uint32_t& id : row.styles) {
            mark();
            id = in.u32();
            // Later code indexes styles_ with this number unchecked, so it must be below the count
            // now.
            if (id >= styleCount)
                return failed(QStringLiteral("单元格样式"),
                              QStringLiteral("样式号") + range(0, styleCount - 1), number(id));
        }
    }
    mark();
    const quint32 texts = in.u32();
    // An entry takes at least 12 bytes, for row, column and text length, which bounds the loop by
    // the size of the block.
    if (!in.ok() || !in.need(qsizetype(texts) * 12))
        return failed(QStringLiteral("文字数"), QStringLiteral("至少 %1 字节").arg(qsizetype(texts) * 12),
                      bytesLeft(in.left()));
    for (quint32 i = 0; i < texts; ++i) {
        mark();
        const quint32 r = in.u32();
        const quint32 c = in.u32();
        const QString text = in.text32();
        if (!in.ok() || r < 1 || r > rows || c < 1 || c > columns)
            return failed(QStringLiteral("文字 %1").arg(i + 1),
                          QStringLiteral("行%1，列%2").arg(range(1, rows), range(1, columns)),
                          QStringLiteral("行 %1，列 %2").arg(r).arg(c));
        // If two entries name the same cell, the later one wins.
        loaded.rows_[r - 1].texts[c - 1] = text;
    }
    mark();
    const quint32 merges = in.u32();
    if (!in.ok() || !in.need(qsizetype(merges) * 16))
        return failed(QStringLiteral("合并数"), QStringLiteral("至少 %1 字节").arg(qsizetype(merges) * 16),
                      bytesLeft(in.left()));
    for (quint32 i = 0; i < merges; ++i) {
        mark();
        ReportRange merge;
        merge.row = int(in.u32() & 0x7FFFFFFF);
        merge.column = int(in.u32() & 0x7FFFFFFF);
        merge.rows = int(in.u32() & 0x7FFFFFFF);
        merge.columns = int(in.u32() & 0x7FFFFFFF);
        // A read past the end gives 0 and fails the tests for less than 1, so ok() need not be
        // asked here. The sums are done in 64 bits because row and rows may each be as large as
        // 2147483647.
        if (merge.row < 1 || merge.column < 1 || merge.rows < 1 || merge.columns < 1 ||
            qint64(merge.row) + merge.rows - 1 > rows || qint64(merge.column) + merge.columns - 1 > columns)
            return failed(QStringLiteral("合并 %1").arg(i + 1), QStringLiteral("表格之内的区域"),
                          QStringLiteral("第 %1 行第 %2 列起 %3 行 %4 列")
                              .arg(merge.row)
                              .arg(merge.column)
                              .arg(merge.rows)
                              .arg(merge.columns));
        loaded.merges_.append(merge);
    }
    mark();
    // The body must be used up exactly; leftover bytes mean that its counts and its contents do
    // not agree.
    if (in.left() != 0)
        return failed(QStringLiteral("结尾"), QStringLiteral("正文到此为止"),
                      QStringLiteral("多出 %1 字节").arg(in.left()));
    *this = std::move(loaded);
    return TemplateLoad::loaded();
}

// Gives a row as many cells as there are columns now, each empty and with style 0. Each row must
// keep exactly columnCount_ entries in both vectors, since they are indexed without a further
// check.
ReportTable::Row ReportTable::makeRow() const {
    Row row;
    row.texts.resize(columnCount_);
    row.styles.assign(columnCount_, 0);
    return row;
}

// Trims a range to the table and returns false if nothing remains. Cells lost above or to the left
// come off the size: row -1 with 4 rows covers -1 to 2, so it becomes row 1 with 4 - 2 = 2 rows.
bool ReportTable::cut(ReportRange& range) const {
    if (range.row < 1) {
        range.rows += range.row - 1;
        range.row = 1;
    }
    if (range.column < 1) {
        range.columns += range.column - 1;
        range.column = 1;
    }
    range.rows = std::min(range.rows, rowCount() - range.row + 1);
    range.columns = std::min(range.columns, columnCount_ - range.column + 1);
    return range.rows > 0 && range.columns > 0;
}

// A position one past the last column appends. An insert that would exceed the column limit is
// refused whole, not shortened.
void ReportTable::insertColumns(int position, int count) {
    if (count <= 0 || position < 1 || position > columnCount_ + 1 ||
        columnCount_ + count > int(maximumColumns))
        return;
    const int at = position - 1;
    columnWidths_.insert(columnWidths_.begin() + at, count, defaultColumnWidth);
    for (Row& row : rows_) {
        row.texts.insert(row.texts.begin() + at, count, QString());
        row.styles.insert(row.styles.begin() + at, count, 0);
    }
    columnCount_ += count;
    // A merge at or right of the position moves; one that the position splits grows. Inserting 2
    // columns at 3 turns a merge over columns 2 to 4 into 2 to 6, while inserting them at 2 moves
    // it to 4 to 6.
    for (ReportRange& range : merges_) {
        if (range.column >= position)
            range.column += count;
        else if (range.lastColumn() >= position)
            range.columns += count;
    }
}

void ReportTable::deleteColumns(int position, int count) {
    if (position < 1 || position > columnCount_ || count <= 0)
        return;
    // A count that runs past the last column is shortened, so the erases below stay within the
    // vectors.
    count = std::min(count, columnCount_ - position + 1);
    const int at = position - 1;
    columnWidths_.erase(columnWidths_.begin() + at, columnWidths_.begin() + at + count);
    for (Row& row : rows_) {
        row.texts.erase(row.texts.begin() + at, row.texts.begin() + at + count);
        row.styles.erase(row.styles.begin() + at, row.styles.begin() + at + count);
    }
    columnCount_ -= count;
    const int last = position + count - 1;
    QList<ReportRange> kept;
    for (ReportRange range : merges_) {
        // The number of deleted columns inside the merge. For a merge over columns 2 to 5 and
        // columns 1 to 3 deleted, it is min(5, 3) - max(2, 1) + 1 = 2, so 2 columns remain, and
        // the start moves to 1. It must be worked out before the range is changed.
        const int overlap =
            std::max(0, std::min(range.lastColumn(), last) - std::max(range.column, position) + 1);
        range.columns -= overlap;
        if (range.column > last)
            range.column -= count;
        else if (range.column >= position)
            range.column = position;
        // Merges that lost all their columns, or shrank to a single cell, are dropped, as merge()
        // does not keep single cells either.
        if (range.columns > 0 && range.rows * range.columns > 1)
            kept.append(range);
    }
    merges_ = kept;
}

void ReportTable::appendRows(int count) {
    if (count <= 0)
        return;
    count = std::min(count, int(maximumRows) * 10 - rowCount());
    rows_.reserve(rows_.size() + count);
    for (int i = 0; i < count; ++i)
        rows_.push_back(makeRow());
}

void ReportTable::insertRow(int before) {
    if (before < 1 || before > rowCount() + 1)
        return;
    rows_.insert(rows_.begin() + (before - 1), makeRow());
    // Same rule as for columns: inserting before row 3 stretches a merge over rows 2 and 3 to rows
    // 2 to 4, and inserting before row 2 moves it down by one.
    for (ReportRange& range : merges_) {
        if (range.row >= before)
            range.row += 1;
        else if (range.lastRow() >= before)
            range.rows += 1;
    }
}

QString ReportTable::getText(int row, int column) const {
    if (row < 1 || row > rowCount() || column < 1 || column > columnCount_)
        return {};
    return rows_[row - 1].texts[column - 1];
}

bool ReportTable::hasText(int row, int column) const {
    return row >= 1 && row <= rowCount() && column >= 1 && column <= columnCount_ &&
           !rows_[row - 1].texts[column - 1].isEmpty();
}

void ReportTable::setText(int row, int column, const QString& text) {
    if (row < 1 || row > rowCount() || column < 1 || column > columnCount_)
        return;
    rows_[row - 1].texts[column - 1] = text;
}

// A start below 1 makes the whole call do nothing, unlike the style setters, which cut the range.
// Widths are held to the limit that loadTemplate accepts.
void ReportTable::setColumnWidth(int firstColumn, int count, int width) {
    if (firstColumn < 1)
        return;
    const int last = std::min(columnCount_, firstColumn + count - 1);
    for (int c = firstColumn; c <= last; ++c)
        columnWidths_[c - 1] = std::clamp(width, 0, maximumLength);
}

int ReportTable::getColumnWidth(int column) const {
    return column >= 1 && column <= columnCount_ ? columnWidths_[column - 1] : 0;
}

void ReportTable::setRowHeight(int firstRow, int count, int height) {
    if (firstRow < 1)
        return;
    const int last = std::min(rowCount(), firstRow + count - 1);
    for (int r = firstRow; r <= last; ++r)
        rows_[r - 1].height = std::clamp(height, 0, maximumLength);
}

int ReportTable::getRowHeight(int row) const {
    return row >= 1 && row <= rowCount() ? rows_[row - 1].height : 0;
}

// Returns the number of an equal style or adds a new one at the end. Existing entries are not
// moved or removed here, so the numbers already stored in cells stay valid.
std::uint32_t ReportTable::intern(const ReportCellStyle& style) {
    const auto found = styleIds_.constFind(style);
    if (found != styleIds_.constEnd())
        return found.value();
    const auto id = std::uint32_t(styles_.size());
    styles_.push_back(style);
    styleIds_.insert(style, id);
    return id;
}

// Change maps (style, row, column) to the new style. Cells that share a style and
// get the same change share the result: one intern per distinct pair, not per cell.
template <typename Change> void ReportTable::restyle(const ReportRange& given, Change change) {
    ReportRange range = given;
    if (!cut(range))
        return;
    std::unordered_map<std::uint64_t, std::uint32_t> results;
    for (int r = range.row; r <= range.lastRow(); ++r) {
        Row& row = rows_[r - 1];
        for (int c = range.column; c <= range.lastColumn(); ++c) {
            // A reference into the row, so assigning to it below restyles the cell. The key must
            // be built from the old number before that happens.
            std::uint32_t& id = row.styles[c - 1];
            const auto [variant, edit] = change(r, c);
            // The variant takes the low 8 bits and the style number those above: style 3 with
            // variant 5 gives 3 x 256 + 5 = 773. Change must return the same variant only for the
            // same edit, or cells would receive each other's result.
            const std::uint64_t key = (std::uint64_t(id) << 8) | variant;
            const auto known = results.find(key);
            if (known != results.end()) {
                id = known->second;
                continue;
            }
            // Edited as a copy, because other cells may share the stored style and because intern
            // may grow styles_, which would invalidate a reference into it.
            ReportCellStyle changed = styles_[id];
            edit(changed);
            const std::uint32_t result = intern(changed);
            results.emplace(key, result);
            id = result;
        }
    }
}

namespace {
// A change that does the same to every cell of the range.
template <typename Edit> auto uniform(Edit edit) {
    // The variant is always 0, so the result depends on the cell's old style alone.
    return [edit](int, int) { return std::pair<std::uint8_t, Edit>(0, edit); };
}
} // namespace

void ReportTable::setAlignment(const ReportRange& range, int code) {
    // Codes outside 1 to 9 become 4, so a stored alignment stays within the range that
    // loadTemplate demands.
    restyle(range, uniform([code](ReportCellStyle& s) { s.alignment = code >= 1 && code <= 9 ? code : 4; }));
}

void ReportTable::setFontName(const ReportRange& range, const QString& name) {
    restyle(range, uniform([name](ReportCellStyle& s) { s.fontName = name; }));
}

void ReportTable::setFontSize(const ReportRange& range, int size) {
    restyle(range, uniform([size](ReportCellStyle& s) { s.fontSize = std::clamp(size, 0, maximumLength); }));
}

void ReportTable::setTextColour(const ReportRange& range, int colour) {
    restyle(range, uniform([colour](ReportCellStyle& s) { s.textColour = colour & 0xFFFFFF; }));
}

void ReportTable::setBold(const ReportRange& range, bool bold) {
    restyle(range, uniform([bold](ReportCellStyle& s) { s.bold = bold; }));
}

void ReportTable::setBackground(const ReportRange& range, int colour) {
    restyle(range, uniform([colour](ReportCellStyle& s) { s.background = colour & 0xFFFFFF; }));
}

int ReportTable::getFontSize(int row, int column) const {
    return style(row, column).fontSize;
}

// The reference points into styles_; a later style change may add an entry and move the list, so
// it should not be kept across one.
const ReportCellStyle& ReportTable::style(int row, int column) const {
    if (row < 1 || row > rowCount() || column < 1 || column > columnCount_)
        return styles_.front();
    return styles_[rows_[row - 1].styles[column - 1]];
}

// A range that is a single cell after cutting is ignored, and an existing merge over that cell
// stays as it is.
void ReportTable::merge(const ReportRange& given) {
    ReportRange range = given;
    if (!cut(range) || range.rows * range.columns == 1)
        return;
    // A new merge replaces those it overlaps.
    merges_.removeIf([&range](const ReportRange& other) {
        // Two ranges overlap when each starts no later than the other ends, in rows and in
        // columns. Rows 1 to 2 by columns 1 to 2 and rows 2 to 3 by columns 2 to 3 share cell (2,
        // 2), so the older merge is removed whole, not trimmed.
        return other.row <= range.lastRow() && range.row <= other.lastRow() &&
               other.column <= range.lastColumn() && range.column <= other.lastColumn();
    });
    merges_.append(range);
}

// A cell outside every merge is returned as a range of its own, 1 by 1, so callers need no special
// case. The position is not checked against the table.
ReportRange ReportTable::mergeAt(int row, int column) const {
    for (const ReportRange& range : merges_)
        if (range.contains(row, column))
            return range;
    return {row, column, 1, 1};
}

// The range is cut before the edges are worked out, so where it runs beyond the table, the table's
// last cells count as its outer edge. Only cells within the range change, not the facing edges of
// their neighbours.
void ReportTable::changeBorders(const ReportRange& given, int mask, bool set) {
    ReportRange range = given;
    if (!cut(range))
        return;
    // Each cell's own edges that the mask reaches, by where the cell sits in the range.
    const auto edges = [range, mask](int r, int c) {
        int bits = 0;
        const bool horizontalInner = mask & BorderInnerHorizontal;
        const bool verticalInner = mask & BorderInnerVertical;
        // An edge on the rim of the range follows the outer flag, any other the inner one. With
        // BorderLeft and BorderInnerVertical over three columns, the first two cells get left and
        // right (0x01 | 0x04 = 5) and the last gets only left (1).
        if (c == range.column ? (mask & BorderLeft) : verticalInner)
            bits |= 0x01;
        if (r == range.row ? (mask & BorderTop) : horizontalInner)
            bits |= 0x02;
        if (c == range.lastColumn() ? (mask & BorderRight) : verticalInner)
            bits |= 0x04;
        if (r == range.lastRow() ? (mask & BorderBottom) : horizontalInner)
            bits |= 0x08;
        return bits;
    };
    restyle(range, [edges, set](int r, int c) {
        const int bits = edges(r, c);
        const auto edit = [bits, set](ReportCellStyle& s) {
            s.borders = set ? (s.borders | bits) : (s.borders & ~bits);
        };
        // The edge bits, at most 15, serve as the variant: cells with the same bits get the same
        // edit and can share the result in restyle.
        return std::pair<std::uint8_t, decltype(edit)>(std::uint8_t(bits), edit);
    });
}

void ReportTable::setBorders(const ReportRange& range, int mask) {
    changeBorders(range, mask, true);
}

void ReportTable::clearBorders(const ReportRange& range, int mask) {
    changeBorders(range, mask, false);
}

// Limited to the rows present now, so the rows must be added first: asking for 2 headings on an
// empty table stores 0.
void ReportTable::setHeadingRows(int count) {
    headingRows_ = std::clamp(count, 0, rowCount());
}

int ReportTable::pageWidth() const {
    return pageWidthOf(printSettings_.paper, printSettings_.orientation);
}

int ReportTable::pageHeight() const {
    return pageHeightOf(printSettings_.paper, printSettings_.orientation);
}

// Paper sizes are in millimetres and the result in tenths; orientation 1 swaps the sides. Paper of
// 210 by 297 mm is 2100 wide, or 2970 with orientation 1. pageHeightOf must swap the opposite way.
int ReportTable::pageWidthOf(int paper, int orientation) {
    const QSize size = ReportPrintSettings::paperSizeMm(paper);
    return (orientation == 1 ? size.height() : size.width()) * 10;
}

int ReportTable::pageHeightOf(int paper, int orientation) {
    const QSize size = ReportPrintSettings::paperSizeMm(paper);
    return (orientation == 1 ? size.width() : size.height()) * 10;
}

// Takes the sizes as they are at the call; later changes to the table do not reach an input
// already made. Entry 0 of the widths and heights belongs to column 1 and row 1.
ReportPagingInput ReportTable::pagingInput() const {
    ReportPagingInput input;
    input.pageWidth = pageWidth();
    input.pageHeight = pageHeight();
    input.leftMargin = printSettings_.leftMargin;
    input.topMargin = printSettings_.topMargin;
    input.rightMargin = printSettings_.rightMargin;
    input.bottomMargin = printSettings_.bottomMargin;
    input.rowsPerPage = printSettings_.rowsPerPage;
    input.scale = printSettings_.scale;
    input.headingRows = headingRows_;
    input.columnWidths = columnWidths_;
    input.rowHeights.reserve(rows_.size());
    for (const Row& row : rows_)
        input.rowHeights.push_back(row.height);
    return input;
}
