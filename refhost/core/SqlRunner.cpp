#include "SqlRunner.h"

#include "ConnectionRegistry.h"
#include "HostCore.h"

#include <QThread>

#include <algorithm>
#include <mysql.h>

namespace refhost {

SqlRunner::SqlRunner(MYSQL* connection, const char* context) : connection_(connection), context_(context) {}

bool SqlRunner::usable() const {
    if (!connection_)
        diagnostic(QStringLiteral("%1: no connection (handle 0)").arg(QString::fromUtf8(context_)));
    return connection_ != nullptr;
}

namespace {

constexpr unsigned deadlock = 1213;
constexpr unsigned notReady = 1047;
constexpr unsigned lockWaitTimeout = 1205; // also a cluster read that cannot wait for its node

} // namespace

bool SqlRunner::serverGone(unsigned error) {
    // The client library's answers for a server that cannot be reached: 2002/2003
    // (its own reconnect failed), 2006 (gone before the statement arrived), 2013
    // (lost while the statement ran: it may have been done).
    return error == 2002 || error == 2003 || error == 2006 || error == 2013;
}

bool SqlRunner::inTransaction(MYSQL* connection) {
    unsigned status = 0;
    return connection && mariadb_get_infov(connection, MARIADB_CONNECTION_SERVER_STATUS, &status) == 0 &&
           (status & SERVER_STATUS_IN_TRANS) != 0;
}

bool SqlRunner::send(const QByteArray& sql) const {
    // Known before sending: a statement of a transaction is never sent again on
    // another server, where the transaction's earlier statements are not.
    const bool transaction = inTransaction(connection_);
    moved_ = false;
    for (int attempt = 0;; ++attempt) {
        if (mysql_real_query(connection_, sql.constData(), static_cast<unsigned long>(sql.size())) == 0) {
            lastError_ = 0;
            return true;
        }
        lastError_ = mysql_errno(connection_);
        lastMessage_ = fromGbk(mysql_error(connection_));
        // A cluster node without quorum or out of step refuses statements (1047)
        // or cannot make a read wait (1205) without doing them: the next ready
        // node may take them. A 1205 on a ready node is a lock wait; it stays.
        const bool refusedByNode = (lastError_ == notReady || lastError_ == lockWaitTimeout) &&
                                   !ConnectionRegistry::ready(connection_);
        if (!serverGone(lastError_) && !refusedByNode)
            return false;
        if (!ConnectionRegistry::failOver(connection_))
            return false;
        moved_ = true;
        if (attempt > 0 || transaction || lastError_ == 2013)
            return false;
    }
}

void SqlRunner::report(const QByteArray& sql) const {
    QString statement = fromGbk(sql.constData()).simplified();
    if (statement.size() > 200)
        statement = statement.left(200) + QStringLiteral("…");
    // Zero means that send() succeeded and fetching the rows failed afterwards, so the error is
    // still to be read from the connection.
    if (lastError_ == 0) {
        lastError_ = mysql_errno(connection_);
        lastMessage_ = fromGbk(mysql_error(connection_));
    }
    diagnostic(QStringLiteral("%1: %2 [%3] in: %4")
                   .arg(QString::fromUtf8(context_), lastMessage_)
                   .arg(lastError_)
                   .arg(statement));
}

bool SqlRunner::attempt(const QByteArray& sql) const {
    if (!connection_)
        return false;
    if (!send(sql))
        return false;
    // A statement that answers rows still counts as done; the rows are dropped.
    if (MYSQL_RES* result = mysql_store_result(connection_))
        mysql_free_result(result);
    else if (mysql_field_count(connection_) != 0) {
        // No result although columns were announced means the rows could not be fetched. An UPDATE
        // announces none and counts as done.
        lastError_ = mysql_errno(connection_);
        lastMessage_ = fromGbk(mysql_error(connection_));
        return false;
    }
    return true;
}

bool SqlRunner::execute(const QByteArray& sql, int deadlockRetries) const {
    if (!usable())
        return false;
    const bool retryable = deadlockRetries > 0 && !inTransaction(connection_);
    bool done = attempt(sql);
    int lastRetry = 0;
    for (int retry = 1; !done && retryable && lastError_ == deadlock && retry <= deadlockRetries; ++retry) {
        // Conflicting writers on other nodes: a short pause, longer each time.
        QThread::msleep(5UL * static_cast<unsigned long>(retry));
        done = attempt(sql);
        lastRetry = retry;
    }
    if (!done)
        report(sql);
    else if (lastRetry > 0)
        diagnostic(QStringLiteral("%1: done at attempt %2 (the server refused it for a conflict)")
                       .arg(QString::fromUtf8(context_))
                       .arg(lastRetry + 1));
    return done;
}

// The caller owns the result and must release it with mysql_free_result(). Null means a failure or
// a statement without rows, and either has already been reported.
MYSQL_RES* SqlRunner::query(const QByteArray& sql) const {
    if (!usable())
        return nullptr;
    if (!send(sql)) {
        report(sql);
        return nullptr;
    }
    MYSQL_RES* result = mysql_store_result(connection_);
    if (!result) {
        if (mysql_field_count(connection_) != 0)
            report(sql);
        else
            diagnostic(QStringLiteral("%1: the statement answers no rows: %2")
                           .arg(QString::fromUtf8(context_), fromGbk(sql.constData()).simplified()));
    }
    return result;
}

// Looks at the first row only. An empty value stands for no row, NULL or empty text, while nullopt
// means that the query failed or the column does not exist.
std::optional<QByteArray> SqlRunner::field(const QByteArray& sql, const QByteArray& fieldName) const {
    MYSQL_RES* result = query(sql);
    if (!result)
        return std::nullopt;
    const unsigned count = mysql_num_fields(result);
    MYSQL_FIELD* fields = mysql_fetch_fields(result);
    // Exact name first; column names are case-blind in SQL, so then without
    // case, for plain ASCII names only (GBK trail bytes must not fold).
    const bool ascii = std::all_of(fieldName.begin(), fieldName.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    int column = -1;
    // The second pass runs only if the first found nothing: with columns "ID" and "id", asking for
    // "id" picks the second one.
    for (int pass = 0; pass < (ascii ? 2 : 1) && column < 0; ++pass) {
        for (unsigned i = 0; i < count; ++i) {
            const QByteArray name(fields[i].name, static_cast<qsizetype>(fields[i].name_length));
            if (pass == 0 ? name == fieldName : name.compare(fieldName, Qt::CaseInsensitive) == 0) {
                column = static_cast<int>(i);
                break;
            }
        }
    }
    std::optional<QByteArray> value;
    if (column < 0) {
        diagnostic(QStringLiteral("%1: no column %2 in the answer of: %3")
                       .arg(QString::fromUtf8(context_), fromGbk(fieldName.constData()),
                            fromGbk(sql.constData()).simplified()));
    } else {
        value = QByteArray();
        if (MYSQL_ROW row = mysql_fetch_row(result); row && row[column]) {
            const unsigned long* lengths = mysql_fetch_lengths(result);
            value = QByteArray(row[column], static_cast<qsizetype>(lengths[column]));
        }
    }
    mysql_free_result(result);
    return value;
}

std::optional<QList<QList<QByteArray>>> SqlRunner::rows(const QByteArray& sql) const {
    MYSQL_RES* result = query(sql);
    if (!result)
        return std::nullopt;
    QList<QList<QByteArray>> rows;
    const unsigned count = mysql_num_fields(result);
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        // The lengths belong to the row just fetched, so they are read anew each time. Using them
        // keeps zero bytes inside a value.
        const unsigned long* lengths = mysql_fetch_lengths(result);
        QList<QByteArray> values;
        for (unsigned i = 0; i < count; ++i)
            values.append(row[i] ? QByteArray(row[i], static_cast<qsizetype>(lengths[i])) : QByteArray());
        // A NULL field becomes an empty value. An answer without rows gives an empty list, whereas
        // nullopt is left for failures.
        rows.append(values);
    }
    mysql_free_result(result);
    return rows;
}

std::optional<QByteArray> SqlRunner::serverNow() const {
    return field("SELECT DATE_FORMAT(NOW(), '%Y-%m-%d %H:%i:%s') AS t", "t");
}

QByteArray SqlRunner::literal(const QByteArray& text) const {
    if (!connection_)
        return QByteArrayLiteral("''");
    // Escaping can double every byte and adds a terminator: for the 3 bytes a'b the buffer has 7.
    // The connection is passed because its character set decides which bytes are characters; a GBK
    // trail byte can look like a backslash.
    QByteArray escaped(text.size() * 2 + 1, '\0');
    const unsigned long length = mysql_real_escape_string(connection_, escaped.data(), text.constData(),
                                                          static_cast<unsigned long>(text.size()));
    escaped.truncate(static_cast<qsizetype>(length));
    return '\'' + escaped + '\'';
}

} // namespace refhost
