/*
 * Rewrites character maps inside a PDF held as bytes, so that extracted text yields ordinary
 * ideographs and spaces instead of radicals and control codes. repair() finds each map,
 * repairSections() walks its range and single-character sections line by line, and rewrite()
 * replaces a destination code using a table built on first use. Each replacement puts four hex
 * digits over four others, so the length and all byte offsets in the PDF stay the same. Only maps
 * that stand as plain text in the bytes are found.
 */
#include "widgets/PdfTextRepair.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QRawFont>
#include <vector>

namespace {

constexpr char16_t radicalsFirst = 0x2E80;
constexpr char16_t radicalsLast = 0x2FDF;

// Radicals without a compatibility decomposition: the ideograph that shares
// their glyph in the fonts the reports use.
void addSharedGlyphs(QHash<char16_t, char16_t>& map, const QString& family, bool bold) {
    QFont font(family);
    font.setPixelSize(64);
    font.setBold(bold);
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return;
    QString ideographs;
    for (char16_t c = 0x4E00; c <= 0x9FFF; ++c)
        ideographs += QChar(c);
    // Every character here is one UTF-16 unit, so result i belongs to character 0x4E00 + i. Glyph
    // 0 means the font lacks the character and must not count as a shared glyph.
    const QList<quint32> glyphs = raw.glyphIndexesForString(ideographs);
    QHash<quint32, char16_t> ideographOfGlyph;
    // When several ideographs share a glyph, the lowest code wins.
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        if (glyphs[i] != 0 && !ideographOfGlyph.contains(glyphs[i]))
            ideographOfGlyph.insert(glyphs[i], char16_t(0x4E00 + i));
    QString radicals;
    for (char16_t c = radicalsFirst; c <= radicalsLast; ++c)
        radicals += QChar(c);
    const QList<quint32> radicalGlyphs = raw.glyphIndexesForString(radicals);
    for (qsizetype i = 0; i < radicalGlyphs.size(); ++i) {
        const char16_t radical = char16_t(radicalsFirst + i);
        const auto found = ideographOfGlyph.constFind(radicalGlyphs[i]);
        // Entries already in the map stay, so a decomposition takes precedence over a glyph match,
        // and an earlier font over a later one.
        if (radicalGlyphs[i] != 0 && found != ideographOfGlyph.constEnd() && !map.contains(radical))
            map.insert(radical, found.value());
    }
}

const QHash<char16_t, char16_t>& readableMap() {
    static const QHash<char16_t, char16_t> map = [] {
        QHash<char16_t, char16_t> built;
        for (char16_t c = 0x01; c < 0x20; ++c)
            built.insert(c, u' '); // only the space glyph is ever drawn there
        for (char16_t c = radicalsFirst; c <= radicalsLast; ++c) {
            // For example U+2F00 normalizes to U+4E00. A result of more than one unit is passed
            // over, because a replacement has to fit in four hex digits.
            const QString decomposed = QString(QChar(c)).normalized(QString::NormalizationForm_KC);
            if (decomposed.size() == 1 && decomposed[0].unicode() != c)
                built.insert(c, decomposed[0].unicode());
        }
        // Runs after the decompositions on purpose: the fonts only fill the gaps left by them, in
        // the order listed.
        for (const char* family : {"Noto Sans Mono CJK SC", "Noto Sans CJK SC", "Noto Serif CJK SC"})
            for (bool bold : {false, true})
                addSharedGlyphs(built, QString::fromLatin1(family), bold);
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

// The array flag holds from the first "[" to the end of the scanned stretch; since callers pass
// one line at a time, it starts afresh on each line. A "<" whose digits are not closed by ">"
// yields no token.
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
    // Four digits are a single UTF-16 unit. Longer destinations, such as surrogate pairs or
    // several characters, stay as they are.
    if (token.digits != 4)
        return;
    int code = 0;
    for (int k = 0; k < 4; ++k)
        code = code * 16 + hexValue(pdf[token.at + k]);
    const char16_t readable = PdfTextRepair::readableFor(char16_t(code));
    if (readable == code)
        return;
    static const char digits[] = "0123456789ABCDEF";
    // The shifts are 12, 8, 4 and 0, highest digit first: 0x4E00 is written as "4E00" over the old
    // digits.
    for (int k = 0; k < 4; ++k)
        pdf[token.at + k] = digits[(readable >> (12 - 4 * k)) & 0xF];
}

// Lines between begin and end markers, each line's destinations rewritten.
void repairSections(QByteArray& pdf, qsizetype cmapStart, qsizetype cmapEnd, const QByteArray& begin,
                    const QByteArray& end, bool ranges) {
    qsizetype at = cmapStart;
    while ((at = pdf.indexOf(begin, at)) >= 0 && at < cmapEnd) {
        const qsizetype sectionEnd = pdf.indexOf(end, at);
        // A section whose end marker is absent or lies beyond this map is left alone, so the bytes
        // of whatever follows are not touched.
        if (sectionEnd < 0 || sectionEnd > cmapEnd)
            return;
        qsizetype line = pdf.indexOf('\n', at);
        while (line >= 0 && line < sectionEnd) {
            const qsizetype next = std::min(
                sectionEnd, pdf.indexOf('\n', line + 1) < 0 ? sectionEnd : pdf.indexOf('\n', line + 1));
            const std::vector<Token> tokens = tokensOf(pdf, line, next);
            if (ranges) {
                // A range with one destination gives the start of a run: <0003> <0005> <2F00>
                // stands for 2F00, 2F01 and 2F02, and changing the start would shift the whole
                // run. It is rewritten only when both source codes are equal, as in <0003> <0003>
                // <2F00>. In an array each code has its own destination, so each can change by
                // itself.
                const bool single =
                    tokens.size() == 3 && !tokens[2].inArray &&
                    pdf.mid(tokens[0].at, tokens[0].digits) == pdf.mid(tokens[1].at, tokens[1].digits);
                // Tokens 0 and 1 are the source codes; changing them would tie the text to other
                // glyphs.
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
        const qsizetype end = pdf.indexOf("endcmap", at);
        if (end < 0)
            break;
        // The end offset found above still holds for the second call, because the first one leaves
        // the length unchanged.
        repairSections(pdf, at, end, "beginbfrange", "endbfrange", true);
        repairSections(pdf, at, end, "beginbfchar", "endbfchar", false);
        at = end;
    }
    return pdf;
}

bool PdfTextRepair::repairFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray original = file.readAll();
    const QByteArray repaired = repair(original);
    if (repaired == original)
        return true;
    // Reading left the position at the end of the file, hence the seek. The repaired bytes have
    // the original length and cover the old content completely, so no truncation is needed.
    return file.seek(0) && file.write(repaired) == repaired.size();
}
