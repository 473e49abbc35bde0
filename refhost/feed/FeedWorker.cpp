/*
 * Keeps one connection open across requests and turns a failure on it into a line for the log.
 * connection() hands out the same handle until failure() drops it, then connects again on the next
 * call. failure() has to run before another statement on that connection, which would replace the
 * error it reads.
 */
#include "FeedWorker.h"

#include "FeedRows.h"

#include <mysql.h>

namespace {

// Server error numbers (mysqld_error.h) the feed tells apart.
constexpr unsigned databaseAccessDenied = 1044;
constexpr unsigned accessDenied = 1045;
constexpr unsigned tableAccessDenied = 1142;
constexpr unsigned columnAccessDenied = 1143;
constexpr unsigned unknownDatabase = 1049;
constexpr unsigned noSuchTable = 1146;

} // namespace

FeedWorker::FeedWorker(const refhost::ConnectionParams& database) : database_(database) {}

FeedWorker::~FeedWorker() {
    refhost::closeConnection(connection_);
}

MYSQL* FeedWorker::connection() {
    if (connection_)
        return connection_;
    connection_ = refhost::openConnection(database_);
    connectFailed_ = connection_ == nullptr;
    // Read once per connection, so a changed index is noticed after a reconnect.
    if (connection_)
        staffIndex_ = FeedRows::staffIndex(connection_);
    return connection_;
}

QString FeedWorker::failure() {
    QString why;
    if (!connection_ || connectFailed_) {
        why = QStringLiteral("the database does not answer or refuses the connection");
    } else {
        // Number and text live in the handle, so both are taken before it is closed.
        const unsigned error = mysql_errno(connection_);
        const QString said = refhost::fromGbk(mysql_error(connection_));
        if (error == tableAccessDenied || error == columnAccessDenied || error == databaseAccessDenied ||
            error == accessDenied)
            why = QStringLiteral("the database refuses the feed a privilege it needs (SELECT on zg_rc, "
                                 "personnel_file and host_feed_token): %1")
                      .arg(said);
        else if (error == noSuchTable || error == unknownDatabase)
            why = QStringLiteral("a table the feed reads is missing (init-db makes them): %1").arg(said);
        else
            why = QStringLiteral("the database does not answer (%1)")
                      .arg(said.isEmpty() ? QStringLiteral("no reply") : said);
    }
    refhost::closeConnection(connection_);
    // Without this, connection() would hand out the closed handle and the destructor would close
    // it again.
    connection_ = nullptr;
    return why;
}
