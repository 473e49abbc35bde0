// The benchmark's database: 1,000,000 generated rows of zg_rc, kept in a database
// of their own once made, and copied into a fresh database with the current
// schema (and so its indexes) for every run, day by day in the order an office
// makes them, and written out before anything is measured.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

typedef struct st_mysql MYSQL;

class BenchDatabase {
public:
    static constexpr const char* runDatabase = "schedule_bench";
    static constexpr int totalRows = 1000000;
    // Entries of the three measured users.
    static QList<int> userSizes() { return {100, 10000, 100000}; }
    static QString staffFor(int entries) { return QString::number(entries); }

    explicit BenchDatabase(MYSQL* server) : server_(server) {}
    // Makes the rows when they are missing (or when asked to), then the run's database.
    bool prepare(bool regenerate, QString* error);

private:
    bool run(const QString& sql, QString* error);
    bool generated();
    bool generate(QString* error);
    bool createRunDatabase(QString* error);
    QByteArray value(const char* query);
    bool writeOutDirtyPages(QString* error);

    MYSQL* server_;
};
