#include "ConnectionRegistry.h"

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

MYSQL* ConnectionRegistry::connect(const ConnectionParams& params, QString* error) {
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
    const QByteArray socket = params.socket.toLocal8Bit();
    const QByteArray host = params.host.toUtf8();
    const QByteArray user = params.user.toUtf8();
    const QByteArray password = params.password.toUtf8();
    const QByteArray database = params.database.toUtf8();
    // Affected rows count the rows a statement matched, not only those it
    // changed: an update that stores the same values is still done.
    if (!params.socket.isEmpty()) {
        const unsigned protocol = MYSQL_PROTOCOL_SOCKET;
        mysql_options(connection, MYSQL_OPT_PROTOCOL, &protocol);
    }
    const bool ok =
        mysql_real_connect(connection, params.socket.isEmpty() ? host.constData() : "localhost",
                           user.constData(), params.password.isEmpty() ? nullptr : password.constData(),
                           params.database.isEmpty() ? nullptr : database.constData(),
                           params.socket.isEmpty() ? static_cast<unsigned>(params.port) : 0,
                           params.socket.isEmpty() ? nullptr : socket.constData(), CLIENT_FOUND_ROWS);
    if (!ok) {
        *error = QString::fromUtf8(mysql_error(connection));
        mysql_close(connection);
        return nullptr;
    }
    return connection;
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
    if (params.socket.isEmpty() && params.host.isEmpty())
        return std::nullopt;
    return params;
}

std::optional<ConnectionParams> ConnectionRegistry::params(MYSQL* connection) {
    if (!connection)
        return std::nullopt;
    {
        QMutexLocker lock(&mutex_);
        auto it = entries_.find(connection);
        if (it != entries_.end())
            return it->params;
    }
    return derive(connection);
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
