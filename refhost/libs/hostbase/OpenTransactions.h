// The statements of each connection's open transaction, so that a commit the
// cluster refuses (a certification conflict) can be replayed, and a count per
// connection of transactions that ended without being saved.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>

typedef struct st_mysql MYSQL;

class OpenTransactions {
public:
    static OpenTransactions& instance();

    void begin(MYSQL* connection);
    // Kept only while a transaction begun by begin() is open on the connection.
    void note(MYSQL* connection, const QByteArray& statement);
    // Ends the connection's transaction and answers its statements.
    QList<QByteArray> end(MYSQL* connection);
    void countUnsaved(MYSQL* connection);
    int unsaved(MYSQL* connection);

private:
    OpenTransactions() = default;
    QMutex mutex_;
    QHash<MYSQL*, QList<QByteArray>> open_;
    QHash<MYSQL*, int> unsaved_;
};
