/*
 * Follows a PDF's own structure from the end of the file back to its objects to decide whether it
 * is whole. Both complete overloads wrap their source in a Reader and share check, which goes from
 * the end marker to startxref, on to the table and from there to the objects. A Reader answers
 * fewer bytes than asked when the source ends early, and the length comparisons in check rely on
 * that.
 */
#include "report/internal/PdfFileCheck.h"

#include "report/internal/ReplacementFile.h"

#include <functional>

namespace {

using Reader = std::function<QByteArray(qint64 offset, qint64 length)>;

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// Reads a non-negative decimal number at text[at], moving at past it.
bool readNumber(const QByteArray& text, qsizetype& at, qint64& number) {
    const qsizetype start = at;
    number = 0;
    // Twelve digits at most keep the value far inside qint64; further digits stay unread at at.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 12)
        number = number * 10 + (text[at++] - '0');
    return at > start;
}

void skipSpace(const QByteArray& text, qsizetype& at) {
    while (at < text.size() && isSpace(text[at]))
        ++at;
}

// "n g obj" at offset.
bool objectAt(const Reader& read, qint64 offset, qint64 number) {
    const QByteArray head = read(offset, 32);
    qsizetype at = 0;
    qint64 found = 0;
    qint64 generation = 0;
    // The number must match as well as the form: an offset that lands on a different object fails.
    if (!readNumber(head, at, found) || found != number)
        return false;
    skipSpace(head, at);
    if (!readNumber(head, at, generation))
        return false;
    skipSpace(head, at);
    return head.mid(at, 3) == "obj";
}

bool check(const Reader& read, qint64 size) {
    constexpr qint64 tailLength = 1024;
    // A file shorter than 1024 bytes is read from its start. An empty one gives an empty tail and
    // then fails the "%PDF-" test.
    const qint64 tailStart = std::max<qint64>(0, size - tailLength);
    const QByteArray tail = read(tailStart, size - tailStart);
    if (tail.size() != size - tailStart || !read(0, 5).startsWith("%PDF-"))
        return false;
    qsizetype end = tail.size();
    while (end > 0 && isSpace(tail[end - 1]))
        --end;
    if (!tail.left(end).endsWith("%%EOF"))
        return false;
    // The last startxref is taken, as the closing one follows whatever else the tail contains.
    const qsizetype marker = tail.lastIndexOf("startxref");
    if (marker < 0)
        return false;
    // Nine is the length of "startxref".
    qsizetype at = marker + 9;
    skipSpace(tail, at);
    qint64 xref = 0;
    if (!readNumber(tail, at, xref) || xref <= 0 || xref >= size)
        return false;
    // The table itself: "xref", then sections of "first count" and 20-byte entries.
    qint64 offset = xref;
    QByteArray line = read(offset, 64);
    qsizetype pos = 0;
    if (!line.startsWith("xref"))
        return false;
    pos = 4;
    skipSpace(line, pos);
    offset += pos;
    // Ends at "trailer" or at the first malformed part. A section has at least one entry, so each
    // round moves offset forward by 20 bytes or more and a damaged table cannot hold the loop.
    for (;;) {
        line = read(offset, 64);
        pos = 0;
        if (line.startsWith("trailer"))
            return true;
        qint64 first = 0;
        qint64 count = 0;
        if (!readNumber(line, pos, first))
            return false;
        skipSpace(line, pos);
        if (!readNumber(line, pos, count) || count <= 0)
            return false;
        skipSpace(line, pos);
        // pos now stands on the first entry, past the section's two numbers and the line break, so
        // the 20-byte steps below start aligned.
        offset += pos;
        const QByteArray entries = read(offset, count * 20);
        if (entries.size() != count * 20)
            return false;
        for (qint64 i = 0; i < count; ++i) {
            const QByteArray entry = entries.mid(i * 20, 20);
            qsizetype e = 0;
            qint64 objectOffset = 0;
            // An entry such as "0000000017 00000 n" has ten offset digits, a space, five
            // generation digits and a space, which puts its type letter at index 17.
            if (!readNumber(entry, e, objectOffset) || e != 10)
                return false;
            // Objects in use must lie before the table and carry the number first + i: the third
            // entry of a section starting at 5 is object 7. Free entries, marked f, have no object
            // to look up.
            if (entry[17] == 'n' && (objectOffset >= xref || !objectAt(read, objectOffset, first + i)))
                return false;
            if (entry[17] != 'n' && entry[17] != 'f')
                return false;
        }
        offset += count * 20;
    }
}

} // namespace

bool PdfFileCheck::complete(ReplacementFile& file, qint64 size) {
    if (file.size() != size)
        return false;
    return check(
        [&file](qint64 offset, qint64 length) {
            QByteArray bytes(length, Qt::Uninitialized);
            qint64 got = 0;
            // One read may return fewer bytes than asked, so reading goes on until the length is
            // reached or the file ends or fails.
            while (got < length) {
                const qint64 n = file.readAt(bytes.data() + got, length - got, offset + got);
                if (n <= 0)
                    break;
                got += n;
            }
            bytes.truncate(got);
            return bytes;
        },
        size);
}

bool PdfFileCheck::complete(const QByteArray& pdf) {
    // mid clips at the end of the array, giving the same short answer as a cut file.
    return check([&pdf](qint64 offset, qint64 length) { return pdf.mid(offset, length); }, pdf.size());
}
