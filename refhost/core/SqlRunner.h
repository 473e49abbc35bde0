// Statements on a caller's connection, with the server's error written to
// stderr on failure. Texts are GBK bytes, as they cross the host boundary.
#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

typedef struct st_mysql MYSQL;
typedef struct st_mysql_res MYSQL_RES;

namespace refhost {

class SqlRunner {
public:
    // context names the calling function in the stderr line.
    SqlRunner(MYSQL* connection, const char* context);

    bool usable() const; // false (and one stderr line) for a null connection
    // deadlockRetries: how often a statement outside a transaction is sent again
    // when the server answers 1213 (a cluster's certification conflict, a deadlock).
    bool execute(const QByteArray& sql, int deadlockRetries = 0) const;
    // As execute, once and without a line on stderr: the caller reports.
    bool attempt(const QByteArray& sql) const;
    QString lastMessage() const { return lastMessage_; }
    MYSQL_RES* query(const QByteArray& sql) const; // stored result or nullptr
    // Field of the first row by column name; nullopt on failure, empty when no row.
    std::optional<QByteArray> field(const QByteArray& sql, const QByteArray& fieldName) const;
    // Every row of a query, each as its column values (NULL as empty).
    std::optional<QList<QList<QByteArray>>> rows(const QByteArray& sql) const;
    // The server's NOW() as yyyy-MM-dd HH:mm:ss; nullopt on failure.
    std::optional<QByteArray> serverNow() const;
    // A quoted literal, escaped for the connection's character set.
    QByteArray literal(const QByteArray& text) const;

    // The server's error number of the last statement that failed here (0: none).
    unsigned lastError() const { return lastError_; }
    // True when the last statement's connection moved to another server.
    bool moved() const { return moved_; }

    // 2002, 2003, 2006, 2013: the server could not be reached or went away.
    static bool serverGone(unsigned error);
    // The server's last word on the session: a transaction is open.
    static bool inTransaction(MYSQL* connection);

private:
    // Sends a statement; when the server went away before it arrived and the
    // connection moves to another of its servers, sends it there once more.
    bool send(const QByteArray& sql) const;
    void report(const QByteArray& sql) const;
    mutable unsigned lastError_ = 0;
    mutable bool moved_ = false;
    mutable QString lastMessage_;
    MYSQL* connection_;
    const char* context_;
};

} // namespace refhost
