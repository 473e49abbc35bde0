// The server's own time for the statements of one connection, read from the slow
// log with long_query_time 0 on that connection alone (profiling stays off, so the
// figures are the server's, not inflated by the measurement).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

typedef struct st_mysql MYSQL;

class SlowLog {
public:
    struct Statement {
        QString text;
        double seconds = 0;
        qint64 rowsExamined = 0;
    };

    // admin: a connection allowed to set global variables; path: the log file.
    SlowLog(MYSQL* admin, QString path);
    ~SlowLog();
    bool start(QString* error);
    // Every statement of the connection is logged from now on.
    static bool logEveryStatement(MYSQL* connection);
    // Forgets what the log holds so far.
    void mark();
    // The connection's statements logged since the last mark, in order.
    QList<Statement> since(unsigned long threadId);

private:
    MYSQL* admin_;
    QString path_;
    qint64 offset_ = 0;
};
