#include "data/EscapeSqlText.h"

#include "data/TraceSink.h"

QString escapeSqlText(const QString& text, TraceSink* trace) {
    if (trace != nullptr)
        trace->tracePager("001_listpager_2001_003");
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return escaped;
}
