// How many writes each connection has made through the host: what the host
// keeps of a connection's reads (a search's total) is only as good as the
// number it was read at.
#pragma once

#include <QHash>
#include <QMutex>

typedef struct st_mysql MYSQL;

class ConnectionWrites {
public:
    static ConnectionWrites& instance();

    // A statement done, or a transaction saved or rolled back, on the connection.
    void count(MYSQL* connection);
    quint64 writes(MYSQL* connection);

private:
    ConnectionWrites() = default;
    QMutex mutex_;
    QHash<MYSQL*, quint64> writes_;
};
