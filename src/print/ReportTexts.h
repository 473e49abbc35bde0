// Pure text rules of the report: widths in code page 936 bytes, header and footer
// lines spread across the table, numbers rounded and grouped, and the decimal
// reading of cell texts for the totals.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class ReportTexts {
public:
    // Bytes of the text in code page 936: 1 per ASCII character, 2 per Chinese one.
    static int textWidth(const QString& text);

    struct Fitted {
        QString text;
        bool cut = false; // the parts were too long: the caller warns
    };
    // The parts spread over a table tableWidth wide (17 width units a byte): the
    // first at the left edge, the last at the right, the gaps equal; or, when
    // they do not fit, run together and cut at the capacity, never inside a character.
    static Fitted fitText(const QStringList& parts, int tableWidth);

    // value rounded to decimals places (-1 to -3: tens to thousands), ties away
    // from zero in decimal; "," between groups of three integer digits on request.
    static QString formatNumber(double value, int decimals, bool thousands);

    // A cell text as a decimal number, 0 when it is none. Group commas in the
    // integer part are accepted, as formatNumber writes them.
    static double readNumber(const QString& text);
    // The same reading, nothing when the text is no number.
    static std::optional<double> numberIn(const QString& text);
};
