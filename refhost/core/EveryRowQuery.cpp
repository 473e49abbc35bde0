#include "EveryRowQuery.h"

#include <QRegularExpression>

namespace refhost {

bool EveryRowQuery::matches(const QByteArray& query) {
    static const QRegularExpression plain(
        QStringLiteral(
            "^[ \\t\\r\\n]*select[ \\t\\r\\n]+(`id`|id)[ \\t\\r\\n]+from[ \\t\\r\\n]+(?-i:`zg_rc`|zg_rc)"
            "[ \\t\\r\\n;]*$"),
        QRegularExpression::CaseInsensitiveOption);
    // Table names are case-sensitive on this server, so the table's is too.
    // Texts are gbk; the pattern is ASCII only (no Unicode spaces), and Latin-1
    // keeps every other byte apart from it.
    return plain.match(QString::fromLatin1(query)).hasMatch();
}

} // namespace refhost
