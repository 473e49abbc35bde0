/*
 * Rewrites the Unicode destinations in a PDF's text maps, so that a glyph shared by several
 * characters maps to the preferred one. repairDevice finds the maps in a file and passes each to
 * repair, which walks the bfrange and bfchar sections line by line and replaces destinations
 * through readableFor. The lookup map is built on first use from the font and the radicals'
 * decompositions. Replacements keep the byte length, which lets the file be patched in place.
 */
#include "report/internal/PdfTextRepair.h"

#include <QFont>
#include <QHash>
#include <QIODevice>
#include <QRawFont>
#include <QStringEncoder>
#include <vector>

namespace {

// How much a code point is preferred as the one that stands for its glyph:
// ASCII first, then the simplified set of code page 936 (GB 2312), the unified
// ideographs, the rest of code page 936, anything else.
int rank(char16_t code, QStringEncoder& gbk) {
    if (code >= 0x20 && code < 0x7F)
        return 0;
    // Control characters rank last, so they stand for a glyph only when nothing else shares it.
    if (code < 0x20 || code == 0x7F)
        return 5;
    const QByteArray bytes = gbk.encode(QStringView(&code, 1));
    const bool inGbk = !gbk.hasError() && bytes.size() == 2;
    // Clears the error an unencodable code leaves behind, so it does not affect the next call.
    gbk.resetState();
    // Both bytes from 0xA1 up mark the GB 2312 area: 中 (U+4E2D) encodes as D6 D0 and ranks 1. An
    // ideograph outside that area falls through to 2.
    if (inGbk && quint8(bytes[0]) >= 0xA1 && quint8(bytes[0]) <= 0xF7 && quint8(bytes[1]) >= 0xA1)
        return 1;
    if (code >= 0x4E00 && code <= 0x9FFF)
        return 2;
    return inGbk ? 3 : 4;
}

// Code points that share one glyph in the font the reports draw Chinese with,
// each mapped to the preferred one of its group.
void addSharedGlyphs(QHash<char16_t, char16_t>& map, const QString& family) {
    QFont font(family);
    font.setPixelSize(64);
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return;
    QString all;
    // Surrogates are skipped, as two in a row could be read as one character. The glyph list must
    // stay parallel to this string, which is why differing sizes give up below.
    for (char32_t c = 1; c < 0xD800; ++c)
        all += QChar(char16_t(c));
    for (char32_t c = 0xE000; c <= 0xFFFD; ++c)
        all += QChar(char16_t(c));
    const QList<quint32> glyphs = raw.glyphIndexesForString(all);
    if (glyphs.size() != all.size())
        return;
    QStringEncoder gbk("GBK");
    QHash<quint32, char16_t> best;
    QHash<quint32, int> bestRank;
    QHash<quint32, int> sharing;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        // Glyph 0 means the font lacks the character; counting it would join unrelated characters
        // into one group.
        if (glyphs[i] == 0)
            continue;
        const char16_t code = all[i].unicode();
        const int r = rank(code, gbk);
        ++sharing[glyphs[i]];
        const auto known = bestRank.constFind(glyphs[i]);
        // The strict comparison keeps the lowest code point when ranks tie, because the codes
        // arrive in ascending order.
        if (known == bestRank.constEnd() || r < known.value()) {
            bestRank.insert(glyphs[i], r);
            best.insert(glyphs[i], code);
        }
    }
    // A second pass is needed because the best code of a glyph is known once its whole group has
    // been seen.
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i] == 0 || sharing.value(glyphs[i]) < 2)
            continue;
        const char16_t code = all[i].unicode();
        const char16_t preferred = best.value(glyphs[i]);
        if (preferred != code && !map.contains(code))
            map.insert(code, preferred);
    }
}

const QHash<char16_t, char16_t>& readableMap() {
    static const QHash<char16_t, char16_t> map = [] {
        QHash<char16_t, char16_t> built;
        // The glyph the font shares decides (the door radical is drawn as the
        // simplified 户 there); the radicals' decomposition covers the rest.
        addSharedGlyphs(built, QStringLiteral("Noto Sans Mono CJK SC"));
        for (char16_t c = 0x2F00; c <= 0x2FDF; ++c) {
            const QString decomposed = QString(QChar(c)).normalized(QString::NormalizationForm_KC);
            // A destination holds one UTF-16 unit here, so longer decompositions are left out.
            // Entries taken from the font win over the decomposition.
            if (decomposed.size() == 1 && decomposed[0].unicode() != c && !built.contains(c))
                built.insert(c, decomposed[0].unicode());
        }
        return built;
    }();
    return map;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The <XXXX> tokens of one line: offsets of their first hex digit, and whether
// they stand after a "[".
struct Token {
    qsizetype at;
    int digits;
    bool inArray;
};

// The line "<0003> <0003> <2F00>" gives three tokens of four digits. inArray stays set to the end
// of the line once a "[" is met, so a range's two source codes before it remain outside.
std::vector<Token> tokensOf(const QByteArray& pdf, qsizetype from, qsizetype to) {
    std::vector<Token> tokens;
    bool inArray = false;
    for (qsizetype i = from; i < to; ++i) {
        if (pdf[i] == '[')
            inArray = true;
        if (pdf[i] != '<')
            continue;
        qsizetype end = i + 1;
        while (end < to && hexValue(pdf[end]) >= 0)
            ++end;
        if (end < to && pdf[end] == '>')
            tokens.push_back({i + 1, int(end - i - 1), inArray});
        i = end;
    }
    return tokens;
}

void rewrite(QByteArray& pdf, const Token& token) {
    // Other lengths, such as the eight digits of a surrogate pair, are not a single unit and stay
    // as they are.
    if (token.digits != 4)
        return;
    int code = 0;
    for (int k = 0; k < 4; ++k)
        code = code * 16 + hexValue(pdf[token.at + k]);
    const char16_t readable = PdfTextRepair::readableFor(char16_t(code));
    if (readable == code)
        return;
    static const char digits[] = "0123456789ABCDEF";
    // Shifts of 12, 8, 4 and 0 write the digits from the highest: for 0x4E00 they give 4, E, 0, 0.
    for (int k = 0; k < 4; ++k)
        pdf[token.at + k] = digits[(readable >> (12 - 4 * k)) & 0xF];
}

// Lines between begin and end markers, each line's destinations rewritten.
void repairSections(QByteArray& pdf, qsizetype cmapStart, qsizetype cmapEnd, const QByteArray& begin,
                    const QByteArray& end, bool ranges) {
    qsizetype at = cmapStart;
    // Offsets such as cmapEnd stay valid throughout, since rewrite replaces digits one for one.
    while ((at = pdf.indexOf(begin, at)) >= 0 && at < cmapEnd) {
        const qsizetype sectionEnd = pdf.indexOf(end, at);
        if (sectionEnd < 0 || sectionEnd > cmapEnd)
            return;
        qsizetype line = pdf.indexOf('\n', at);
        while (line >= 0 && line < sectionEnd) {
            const qsizetype next = std::min(
                sectionEnd, pdf.indexOf('\n', line + 1) < 0 ? sectionEnd : pdf.indexOf('\n', line + 1));
            const std::vector<Token> tokens = tokensOf(pdf, line, next);
            if (ranges) {
                // A range with one destination counts up from it: <0003> <0005> <2F00> also covers
                // 2F01 and 2F02, so changing its start would shift the others. It is rewritten
                // only when both source codes are equal. Array destinations stand for one code
                // each and can change separately.
                const bool single =
                    tokens.size() == 3 && !tokens[2].inArray &&
                    pdf.mid(tokens[0].at, tokens[0].digits) == pdf.mid(tokens[1].at, tokens[1].digits);
                for (size_t t = 2; t < tokens.size(); ++t)
                    if (tokens[t].inArray || single)
                        rewrite(pdf, tokens[t]);
            } else if (tokens.size() == 2) {
                rewrite(pdf, tokens[1]);
            }
            line = next == sectionEnd ? -1 : next;
        }
        at = sectionEnd;
    }
}

} // namespace

char16_t PdfTextRepair::readableFor(char16_t code) {
    return readableMap().value(code, code);
}

QByteArray PdfTextRepair::repair(QByteArray pdf) {
    qsizetype at = 0;
    while ((at = pdf.indexOf("begincmap", at)) >= 0) {
        // A map with no end marker stops the search, leaving the remaining bytes unchanged.
        const qsizetype end = pdf.indexOf("endcmap", at);
        if (end < 0)
            break;
        repairSections(pdf, at, end, "beginbfrange", "endbfrange", true);
        repairSections(pdf, at, end, "beginbfchar", "endbfchar", false);
        at = end;
    }
    return pdf;
}

bool PdfTextRepair::repairDevice(QIODevice& file) {
    constexpr qint64 piece = qint64(1) << 20;
    const QByteArray begin = "begincmap";
    const QByteArray end = "endcmap";
    qint64 at = 0;
    const qint64 size = file.size();
    while (at < size) {
        // Pieces overlap by a marker's length, so none is missed at a seam.
        if (!file.seek(at))
            return false;
        // For a marker starting at byte 1048570, the 9 extra bytes extend the first block to byte
        // 1048584, past the marker's end at 1048578.
        const QByteArray block = file.read(piece + begin.size());
        if (block.isEmpty())
            return false;
        const qsizetype found = block.indexOf(begin);
        if (found < 0) {
            at += piece;
            continue;
        }
        const qint64 start = at + found;
        QByteArray section;
        qsizetype endAt = -1;
        // The map may be longer than one piece. Searching the whole collected section also finds
        // an end marker split between two reads.
        while (endAt < 0) {
            if (!file.seek(start + section.size()))
                return false;
            const QByteArray more = file.read(piece);
            if (more.isEmpty())
                return true; // a text map without its end is left as it is
            section += more;
            endAt = section.indexOf(end);
        }
        // Bytes read beyond the end marker are dropped, so the next search resumes directly after
        // this map.
        section.truncate(endAt + end.size());
        const QByteArray repaired = repair(section);
        // An unchanged map costs no write. A changed one has the same size and covers exactly its
        // old bytes.
        if (repaired != section && !(file.seek(start) && file.write(repaired) == repaired.size()))
            return false;
        at = start + section.size();
    }
    return true;
}
