// Remembers how each host connection was opened, and keeps the host's own
// second connection (operation log) per caller connection.
#pragma once

#include "HostCore.h"

#include <QHash>
#include <QMutex>

namespace refhost {

class ConnectionRegistry {
public:
    static ConnectionRegistry& instance();

    MYSQL* open(const ConnectionParams& params);
    void close(MYSQL* connection);
    // The host's own connection to the same server and database as the given
    // one, opened on first use; nullptr (and one stderr line) when it cannot be.
    MYSQL* logConnection(MYSQL* connection);
    // After the server went away: moves the connection (the same handle) to the
    // first of the servers it was opened with that answers and is ready; false
    // when it was opened with one server only or none answers.
    static bool failOver(MYSQL* connection);
    // False for a cluster node that does not take queries now (no quorum, not
    // synced); true for a ready node and for a server outside a cluster.
    static bool ready(MYSQL* connection);

private:
    struct Entry {
        ConnectionParams params;
        MYSQL* log = nullptr;
        bool opened = false;            // by open(), not derived from a foreign handle
        unsigned long callerThread = 0; // server session of the caller when log was opened
    };
    ConnectionRegistry() = default;
    // At exit or unload: the host's own connections end properly.
    ~ConnectionRegistry();
    enum class Node { Plain, Ready, NotReady };
    static MYSQL* connect(const ConnectionParams& params, QString* error);
    static MYSQL* connectTo(const ConnectionParams& params, const ServerAddress& server,
                            const QList<ServerAddress>& servers, QString* error);
    static Node joinCluster(MYSQL* connection);
    static QList<ServerAddress> serversOf(MYSQL* connection);
    static std::optional<ConnectionParams> derive(MYSQL* connection);

    QMutex mutex_;
    QHash<MYSQL*, Entry> entries_;
};

} // namespace refhost
