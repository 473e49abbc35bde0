/*
 * Escapes a value for a quoted SQL literal, after reporting the call to the trace.
 */
#include "data/EscapeSqlText.h"

#include "data/TraceSink.h"

QString escapeSqlText(const QString& text, TraceSink* trace, SqlQuoting quoting) {
    if (trace != nullptr)
        trace->tracePager("001_listpager_2001_003");
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    if (quoting == SqlQuoting::BackslashEscapes) {
        // Must precede the NUL step, whose own backslash would otherwise be doubled.
        escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        escaped.replace(QChar(0), QLatin1String("\\0"));
    } else {
        escaped.remove(QChar(0));
    }
    return escaped;
}
