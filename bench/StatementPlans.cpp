#include "StatementPlans.h"

#include "HostCore.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <mysql.h>

QString StatementPlans::shapeOf(const QString& statement) {
    static const QRegularExpression literal(QStringLiteral("'(?:[^'\\\\]|''|\\\\.)*'"));
    static const QRegularExpression number(QStringLiteral("\\b\\d+\\b"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString shape = statement;
    shape.replace(literal, QStringLiteral("?"));
    shape.replace(number, QStringLiteral("?"));
    shape.replace(blanks, QStringLiteral(" "));
    return shape.trimmed();
}

void StatementPlans::collect(const QString& statement, const QString& origin, int entries,
                             qint64 rowsExamined) {
    const QString head = statement.trimmed().left(7).toLower();
    if (!head.startsWith(QStringLiteral("select")) && !head.startsWith(QStringLiteral("update")) &&
        !head.startsWith(QStringLiteral("delete")))
        return;
    // The latest example wins: the users run from the smallest to the largest.
    Example& example = shapes_[shapeOf(statement)];
    example.statement = statement;
    example.origin = origin;
    if (rowsExamined >= 0)
        example.examined[entries] = std::max(example.examined.value(entries), rowsExamined);
}

int StatementPlans::print(MYSQL* connection, int largestUser) const {
    int fullScans = 0;
    QStringList growing;
    std::printf(
        "\nEXPLAIN of every statement shape (type ALL, or type index with a condition = a full scan)\n");
    for (auto it = shapes_.cbegin(); it != shapes_.cend(); ++it) {
        std::printf("\n[%s] %s\n", it.value().origin.toUtf8().constData(),
                    it.key().left(230).toUtf8().constData());
        const QByteArray sql = "EXPLAIN " + refhost::toGbk(it.value().statement);
        if (mysql_real_query(connection, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) {
            std::printf("    explain failed: %s\n", mysql_error(connection));
            continue;
        }
        MYSQL_RES* result = mysql_store_result(connection);
        if (!result)
            continue;
        // Columns by name: the server decides their order.
        QMap<QByteArray, unsigned> column;
        const unsigned count = mysql_num_fields(result);
        MYSQL_FIELD* fields = mysql_fetch_fields(result);
        for (unsigned i = 0; i < count; ++i)
            column.insert(QByteArray(fields[i].name), i);
        auto value = [&](MYSQL_ROW row, const char* name) {
            const auto i = column.find(name);
            return i != column.end() && row[*i] ? refhost::fromGbk(row[*i]) : QString();
        };
        bool scans = false;
        qint64 estimate = 1;
        while (MYSQL_ROW row = mysql_fetch_row(result)) {
            const QString type = value(row, "type");
            // Walking a whole index to test each row (often PRIMARY, in id order
            // for a LIMIT) reads as much as the table; only a statement that wants
            // every entry of the index is spared.
            const bool full = type == QStringLiteral("ALL") ||
                              (type == QStringLiteral("index") &&
                               value(row, "Extra").contains(QStringLiteral("Using where")));
            scans = scans || full;
            estimate *= std::max<qint64>(1, value(row, "rows").toLongLong());
            std::printf("    %-8s %-14s type %-7s key %-22s rows %-8s %s%s\n",
                        value(row, "select_type").left(8).toUtf8().constData(),
                        value(row, "table").left(14).toUtf8().constData(), type.toUtf8().constData(),
                        value(row, "key").toUtf8().constData(), value(row, "rows").toUtf8().constData(),
                        value(row, "Extra").left(60).toUtf8().constData(), full ? "   <-- FULL SCAN" : "");
        }
        mysql_free_result(result);
        // What the largest user's run examined; EXPLAIN's estimate for a shape not run.
        // A run that reads more than twice a user's entries (a join reads each of the
        // user's rows twice) walks other users' rows too, or the user's again for each
        // of them: either grows faster than the user's rows.
        const QMap<int, qint64>& examined = it.value().examined;
        const bool measured = examined.contains(largestUser);
        const qint64 read = measured ? examined.value(largestUser) : estimate;
        bool beyondUser = false;
        for (auto e = examined.cbegin(); e != examined.cend(); ++e)
            beyondUser = beyondUser || e.value() > 2 * qint64(e.key()) + 1000;
        // An estimate only names the kind; EXPLAIN's type decides whether it scans.
        const bool estimatedBeyond = !measured && estimate > 2 * qint64(largestUser);
        if (read * 10 >= largestUser) {
            QString line = QStringLiteral("  %1 rows%2 (%3)")
                               .arg(read)
                               .arg(measured ? QString() : QStringLiteral(" estimated"),
                                    beyondUser || estimatedBeyond ? QStringLiteral("beyond the user's")
                                                                  : QStringLiteral("the user's"));
            for (auto e = examined.cbegin(); e != examined.cend(); ++e)
                line += QStringLiteral(", %1 at %2").arg(e.value()).arg(e.key());
            growing << line + QStringLiteral(": ") + it.key().left(150);
        }
        fullScans += scans || beyondUser ? 1 : 0;
    }
    std::printf(
        "\nStatements that read a tenth or more of the %d-entry user's rows (rows examined, per user "
        "size; beyond the user's = more than twice a user's entries at some size: other users' rows, or "
        "the user's rows again and again)\n",
        largestUser);
    for (const QString& line : growing)
        std::printf("%s\n", line.toUtf8().constData());
    if (growing.isEmpty())
        std::printf("  none\n");
    return fullScans;
}
