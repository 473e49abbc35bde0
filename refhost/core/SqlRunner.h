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
    bool execute(const QByteArray& sql) const;
    MYSQL_RES* query(const QByteArray& sql) const; // stored result or nullptr
    // Field of the first row by column name; nullopt on failure, empty when no row.
    std::optional<QByteArray> field(const QByteArray& sql, const QByteArray& fieldName) const;
    // Every row of a query, each as its column values (NULL as empty).
    std::optional<QList<QList<QByteArray>>> rows(const QByteArray& sql) const;
    // The server's NOW() as yyyy-MM-dd HH:mm:ss; nullopt on failure.
    std::optional<QByteArray> serverNow() const;
    // A quoted literal, escaped for the connection's character set.
    QByteArray literal(const QByteArray& text) const;

private:
    void report(const QByteArray& sql) const;
    MYSQL* connection_;
    const char* context_;
};

} // namespace refhost
