// The server's plan for each statement shape the module runs (or hands to the
// host): EXPLAIN's access type per table, a full scan of a table or an index
// flagged.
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

    // Keeps the latest statement of each shape that EXPLAIN can look at.
    void collect(const QString& statement, const QString& origin);
    // EXPLAINs every shape kept and prints one line per table of each plan;
    // answers how many plans scan a whole table.
    int print(MYSQL* connection) const;

private:
    struct Example {
        QString statement;
        QString origin;
    };
    QMap<QString, Example> shapes_;
};
