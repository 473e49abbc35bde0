// The server's plan for each statement shape the module runs (or hands to the
// host): EXPLAIN's access type per table, a full scan of a table or an index
// flagged, and the rows the server examined for it per user size (from the slow
// log), so that a walk over a user's rows or the table's shows even when its
// access type looks narrow.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

typedef struct st_mysql MYSQL;

class StatementPlans {
public:
    // Literals and numbers made into "?": statements that differ only in values
    // share a shape.
    static QString shapeOf(const QString& statement);

    // Keeps the latest statement of each shape that EXPLAIN can look at, and the
    // most rows a run of that shape examined for a user of that many entries
    // (rowsExamined < 0: not run, EXPLAIN's estimate stands in).
    void collect(const QString& statement, const QString& origin, int entries = 0, qint64 rowsExamined = -1);
    // EXPLAINs every shape kept and prints one line per table of each plan, then
    // the shapes that read a tenth or more of the largest user's rows; answers how
    // many plans scan a whole table or, as run, read other users' rows as well.
    int print(MYSQL* connection, int largestUser) const;

private:
    struct Example {
        QString statement;
        QString origin;
        QMap<int, qint64> examined; // entries of the user -> most rows examined
    };
    QMap<QString, Example> shapes_;
};
