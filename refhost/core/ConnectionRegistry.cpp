#include "ConnectionRegistry.h"

#include <cstdlib>
#include <cstring>
#include <mysql.h>

namespace refhost {

ConnectionRegistry& ConnectionRegistry::instance() {
    static ConnectionRegistry registry;
    return registry;
}

// Each host library keeps a registry of its own, and the caller's connections are
// foreign to it: nobody else closes the second connections it opened.
ConnectionRegistry::~ConnectionRegistry() {
    for (const Entry& entry : std::as_const(entries_))
        if (entry.log)
            mysql_close(entry.log);
}

namespace {

constexpr unsigned unknownVariable = 1193; // a server without wsrep
constexpr int donor = 2;                   // wsrep_local_state: serving a state transfer
constexpr int synced = 4;

// The servers of a connection travel with its handle as a connection attribute,
// so every host library (each has a registry of its own) can move it on.
const char* const serversAttribute = "refhost_servers";

QList<ServerAddress> serverList(const ConnectionParams& params) {
    QList<ServerAddress> servers{ServerAddress{params.socket, params.host, params.port}};
    servers += params.fallbacks;
    return servers;
}

QString describe(const ServerAddress& server) {
    return server.socket.isEmpty() ? QStringLiteral("%1:%2").arg(server.host).arg(server.port)
                                   : server.socket;
}

// One server a line: "s <socket>" or "t <port> <host>".
QByteArray encodeServers(const QList<ServerAddress>& servers) {
    QByteArray text;
    for (const ServerAddress& server : servers)
        text += server.socket.isEmpty()
                    ? "t " + QByteArray::number(server.port) + ' ' + server.host.toUtf8() + '\n'
                    : "s " + server.socket.toLocal8Bit() + '\n';
    return text;
}

QList<ServerAddress> decodeServers(const QByteArray& text) {
    QList<ServerAddress> servers;
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith("s "))
            servers.append(ServerAddress{QString::fromLocal8Bit(line.mid(2)), QString(), 0});
        else if (const QList<QByteArray> parts = line.split(' '); line.startsWith("t ") && parts.size() >= 3)
            servers.append(ServerAddress{QString(),
                                         QString::fromUtf8(line.mid(parts[0].size() + parts[1].size() + 2)),
                                         parts[1].toInt()});
    }
    return servers;
}

// Points the handle at another server for the client library's own reconnect,
// which reconnects to the address the handle holds with all its options.
void repoint(MYSQL* connection, const ServerAddress& server) {
    std::free(connection->unix_socket);
    std::free(connection->host);
    connection->unix_socket =
        server.socket.isEmpty() ? nullptr : strdup(server.socket.toLocal8Bit().constData());
    connection->host = strdup(server.socket.isEmpty() ? server.host.toUtf8().constData() : "localhost");
    connection->port = server.socket.isEmpty() ? static_cast<unsigned>(server.port) : 0;
    const unsigned protocol = server.socket.isEmpty() ? MYSQL_PROTOCOL_TCP : MYSQL_PROTOCOL_SOCKET;
    mysql_optionsv(connection, MYSQL_OPT_PROTOCOL, &protocol);
}

} // namespace

// A node of a Galera cluster applies what other nodes committed in the
// background: reads wait for it (wsrep_sync_wait), so a read on one node right
// after a write on another sees the write. The node is judged with that wait
// off: on a node without quorum, or one that stopped applying (Inconsistent),
// a waiting read fails (1205) as any statement might. Ready: wsrep_ready ON
// and the node Synced or a donor (which goes on applying).
ConnectionRegistry::Node ConnectionRegistry::joinCluster(MYSQL* connection) {
    if (mysql_query(connection, "SET SESSION wsrep_sync_wait = 0") != 0)
        return mysql_errno(connection) == unknownVariable ? Node::Plain : Node::NotReady;
    if (mysql_query(connection,
                    "SELECT @@wsrep_on, (SELECT `VARIABLE_VALUE` FROM information_schema.GLOBAL_STATUS "
                    "WHERE `VARIABLE_NAME` = 'WSREP_READY'), (SELECT `VARIABLE_VALUE` FROM "
                    "information_schema.GLOBAL_STATUS WHERE `VARIABLE_NAME` = 'WSREP_LOCAL_STATE')") != 0)
        return Node::NotReady;
    MYSQL_RES* result = mysql_store_result(connection);
    if (!result)
        return Node::NotReady;
    const MYSQL_ROW row = mysql_fetch_row(result);
    const bool on = row && row[0] && qstrcmp(row[0], "1") == 0;
    const bool ready = row && row[1] && qstricmp(row[1], "ON") == 0;
    const int state = row && row[2] ? QByteArray(row[2]).toInt() : 0;
    mysql_free_result(result);
    if (!on)
        return Node::Plain;
    if (!ready || (state != synced && state != donor))
        return Node::NotReady;
    if (mysql_query(connection, "SET SESSION wsrep_sync_wait = 1") != 0) {
        diagnostic(QStringLiteral("cannot make reads wait for the cluster: %1")
                       .arg(fromGbk(mysql_error(connection))));
        return Node::NotReady;
    }
    return Node::Ready;
}

bool ConnectionRegistry::ready(MYSQL* connection) {
    return connection && joinCluster(connection) != Node::NotReady;
}

MYSQL* ConnectionRegistry::connectTo(const ConnectionParams& params, const ServerAddress& server,
                                     const QList<ServerAddress>& servers, QString* error) {
    MYSQL* connection = mysql_init(nullptr);
    if (!connection) {
        *error = QStringLiteral("out of memory");
        return nullptr;
    }
    mysql_options(connection, MYSQL_SET_CHARSET_NAME, "gbk");
    // A host keeps its handles alive: after the server went away and came back,
    // the same handle reconnects on its next statement (with the same character set).
    const my_bool reconnect = 1;
    mysql_options(connection, MYSQL_OPT_RECONNECT, &reconnect);
    if (servers.size() > 1)
        mysql_optionsv(connection, MYSQL_OPT_CONNECT_ATTR_ADD, serversAttribute,
                       encodeServers(servers).constData());
    if (params.timeoutSeconds > 0) {
        const unsigned seconds = static_cast<unsigned>(params.timeoutSeconds);
        for (const mysql_option option :
             {MYSQL_OPT_CONNECT_TIMEOUT, MYSQL_OPT_READ_TIMEOUT, MYSQL_OPT_WRITE_TIMEOUT})
            mysql_options(connection, option, &seconds);
    }
    const QByteArray socket = server.socket.toLocal8Bit();
    const QByteArray host = server.host.toUtf8();
    const QByteArray user = params.user.toUtf8();
    const QByteArray password = params.password.toUtf8();
    const QByteArray database = params.database.toUtf8();
    const unsigned protocol = server.socket.isEmpty() ? MYSQL_PROTOCOL_TCP : MYSQL_PROTOCOL_SOCKET;
    mysql_options(connection, MYSQL_OPT_PROTOCOL, &protocol);
    // Affected rows count the rows a statement matched, not only those it
    // changed: an update that stores the same values is still done. The flag
    // stays with the handle through the client library's reconnects.
    const bool ok =
        mysql_real_connect(connection, server.socket.isEmpty() ? host.constData() : "localhost",
                           user.constData(), params.password.isEmpty() ? nullptr : password.constData(),
                           params.database.isEmpty() ? nullptr : database.constData(),
                           server.socket.isEmpty() ? static_cast<unsigned>(server.port) : 0,
                           server.socket.isEmpty() ? nullptr : socket.constData(), CLIENT_FOUND_ROWS);
    if (!ok) {
        *error = QString::fromUtf8(mysql_error(connection));
        mysql_close(connection);
        return nullptr;
    }
    return connection;
}

MYSQL* ConnectionRegistry::connect(const ConnectionParams& params, QString* error) {
    const QList<ServerAddress> servers = serverList(params);
    QStringList failures;
    for (qsizetype i = 0; i < servers.size(); ++i) {
        QString why;
        MYSQL* connection = connectTo(params, servers[i], servers, &why);
        if (connection) {
            const Node node = joinCluster(connection);
            if (node == Node::Ready) // the same on the client library's own reconnects
                mysql_options(connection, MYSQL_INIT_COMMAND, "SET SESSION wsrep_sync_wait = 1");
            if (node != Node::NotReady || i + 1 == servers.size()) {
                if (i > 0)
                    diagnostic(QStringLiteral("connected to %1, after %2")
                                   .arg(describe(servers[i]), failures.join(QStringLiteral("; "))));
                return connection;
            }
            why = QStringLiteral("a cluster node that does not take queries yet");
            mysql_close(connection);
        }
        failures.append(servers.size() > 1 ? describe(servers[i]) + QStringLiteral(": ") + why : why);
    }
    *error = failures.join(QStringLiteral("; "));
    return nullptr;
}

QList<ServerAddress> ConnectionRegistry::serversOf(MYSQL* connection) {
    char** keys = nullptr;
    char** values = nullptr;
    unsigned count = 0;
    if (mysql_get_optionv(connection, MYSQL_OPT_CONNECT_ATTRS, nullptr, nullptr, &count) != 0 || count == 0)
        return {};
    QList<char*> keyList(count);
    QList<char*> valueList(count);
    keys = keyList.data();
    values = valueList.data();
    if (mysql_get_optionv(connection, MYSQL_OPT_CONNECT_ATTRS, &keys, &values, &count) != 0)
        return {};
    for (unsigned i = 0; i < count; ++i)
        if (keys[i] && values[i] && qstrcmp(keys[i], serversAttribute) == 0)
            return decodeServers(QByteArray(values[i]));
    return {};
}

bool ConnectionRegistry::failOver(MYSQL* connection) {
    const QList<ServerAddress> servers = serversOf(connection);
    if (servers.size() < 2)
        return false;
    for (const ServerAddress& server : servers) {
        repoint(connection, server);
        // A handle inside a transaction is not reconnected by the client
        // library; the transaction is gone with the server's session anyway.
        connection->server_status &= ~SERVER_STATUS_IN_TRANS;
        if (mariadb_reconnect(connection) != 0 || joinCluster(connection) == Node::NotReady)
            continue;
        diagnostic(QStringLiteral("the database server went away or does not take queries; continuing on %1")
                       .arg(describe(server)));
        return true;
    }
    return false;
}

MYSQL* ConnectionRegistry::open(const ConnectionParams& params) {
    QString error;
    MYSQL* connection = connect(params, &error);
    if (!connection) {
        diagnostic(QStringLiteral("cannot connect to the database server (%1): %2")
                       .arg(params.socket.isEmpty() ? params.host : params.socket, error));
        return nullptr;
    }
    QMutexLocker lock(&mutex_);
    entries_.insert(connection, Entry{params, nullptr, true, 0});
    return connection;
}

void ConnectionRegistry::close(MYSQL* connection) {
    if (!connection)
        return;
    MYSQL* log = nullptr;
    {
        QMutexLocker lock(&mutex_);
        auto it = entries_.find(connection);
        if (it != entries_.end()) {
            log = it->log;
            entries_.erase(it);
        }
    }
    if (log)
        mysql_close(log);
    mysql_close(connection);
}

std::optional<ConnectionParams> ConnectionRegistry::derive(MYSQL* connection) {
    // A connection the host did not open itself: read back where it goes.
    const char* value = nullptr;
    ConnectionParams params;
    if (mariadb_get_infov(connection, MARIADB_CONNECTION_UNIX_SOCKET, &value) == 0 && value)
        params.socket = QString::fromLocal8Bit(value);
    if (mariadb_get_infov(connection, MARIADB_CONNECTION_HOST, &value) == 0 && value)
        params.host = QString::fromUtf8(value);
    if (mariadb_get_infov(connection, MARIADB_CONNECTION_USER, &value) == 0 && value)
        params.user = QString::fromUtf8(value);
    unsigned int port = 0;
    if (mariadb_get_infov(connection, MARIADB_CONNECTION_PORT, &port) == 0)
        params.port = static_cast<int>(port);
    if (connection->passwd)
        params.password = QString::fromUtf8(connection->passwd);
    // The database in use, as the client library tracks it; asked of the
    // server only when unknown, to leave the caller's session untouched.
    if (mariadb_get_infov(connection, MARIADB_CONNECTION_SCHEMA, &value) == 0 && value)
        params.database = QString::fromUtf8(value);
    else if (mysql_query(connection, "SELECT DATABASE()") == 0) {
        if (MYSQL_RES* result = mysql_store_result(connection)) {
            if (MYSQL_ROW row = mysql_fetch_row(result); row && row[0])
                params.database = QString::fromUtf8(row[0]);
            mysql_free_result(result);
        }
    }
    params.fallbacks = serversOf(connection);
    if (params.socket.isEmpty() && params.host.isEmpty())
        return std::nullopt;
    return params;
}

MYSQL* ConnectionRegistry::logConnection(MYSQL* connection) {
    if (!connection)
        return nullptr;
    const unsigned long thread = mysql_thread_id(connection);
    QMutexLocker lock(&mutex_);
    auto it = entries_.find(connection);
    if (it != entries_.end() && it->log) {
        // Same address but another server session: the caller's connection was
        // closed and a new one made in its place, so the old log one is stale.
        if (it->callerThread == thread && mysql_ping(it->log) == 0)
            return it->log;
        mysql_close(it->log);
        it->log = nullptr;
    }
    const bool own = it != entries_.end() && it->opened;
    std::optional<ConnectionParams> params;
    if (own) {
        params = it->params;
    } else {
        lock.unlock();
        params = derive(connection);
        lock.relock();
    }
    if (!params) {
        diagnostic(QStringLiteral("operation log: cannot tell where the connection goes"));
        return nullptr;
    }
    QString error;
    MYSQL* log = connect(*params, &error);
    if (!log) {
        diagnostic(QStringLiteral("operation log: cannot open the host's own connection: %1").arg(error));
        return nullptr;
    }
    Entry& entry = entries_[connection];
    if (!own)
        entry.params = *params;
    entry.log = log;
    entry.callerThread = thread;
    return log;
}

} // namespace refhost
