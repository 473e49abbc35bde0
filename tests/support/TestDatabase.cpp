/*
 * Creates a uniquely named database on the private server, loads the schema into it and drops it
 * on destruction. The constructor uses a short-lived server connection for clean-up and creation,
 * then opens the one the object keeps, on which exec() and scalar() run. A failure at any of these
 * steps leaves connection_ null, which ok() reports and which makes exec() and scalar() return at
 * once.
 */
#include "TestDatabase.h"

#include "HostCore.h"
#include "SchemaLoader.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <mysql.h>
#include <unistd.h>

namespace {

// Joins the process id, a counter and a random number below 1000000, as in t_4711_0_52. The random
// part separates names when a process id is used again. dropOrphans depends on this shape and on
// the process id coming first.
QString uniqueName() {
    static QAtomicInt counter;
    return QStringLiteral("t_%1_%2_%3")
        .arg(getpid())
        .arg(counter.fetchAndAddRelaxed(1))
        .arg(QRandomGenerator::global()->generate() % 1000000);
}

// Databases left by test processes that died before their destructors ran.
void dropOrphans(MYSQL* server) {
    // One attempt per process, even when the query below fails.
    static bool done = false;
    if (done)
        return;
    done = true;
    // The escaped underscore matches literally instead of standing for any character; the regular
    // expression below then demands the full three-number shape.
    if (mysql_query(server, "SHOW DATABASES LIKE 't\\_%'") != 0)
        return;
    MYSQL_RES* result = mysql_store_result(server);
    if (!result)
        return;
    // The row texts belong to the result, so the names are copied out before it is freed.
    QList<QByteArray> orphans;
    static const QRegularExpression pattern(QStringLiteral("^t_(\\d+)_\\d+_\\d+$"));
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        const auto match = pattern.match(QString::fromLatin1(row[0]));
        // Signal 0 only probes. ESRCH means that the process is gone; another error, such as
        // EPERM, means that it exists and its database must stay.
        if (match.hasMatch() && kill(static_cast<pid_t>(match.captured(1).toLongLong()), 0) != 0 &&
            errno == ESRCH)
            orphans.append(row[0]);
    }
    mysql_free_result(result);
    for (const QByteArray& name : orphans)
        mysql_query(server, ("DROP DATABASE IF EXISTS `" + name + '`').constData());
}

} // namespace

TestDatabase::TestDatabase(bool withDemoData) : name_(uniqueName()) {
    MYSQL* server = refhost::openConnection(refhost::privateServerParams(QString()));
    if (!server) {
        ADD_FAILURE() << "cannot reach the private server; run scripts/db start";
        return;
    }
    dropOrphans(server);
    QString error;
    const bool created = refhost::SchemaLoader::createDatabase(server, name_, &error);
    refhost::closeConnection(server);
    if (!created) {
        ADD_FAILURE() << error.toStdString();
        return;
    }
    connection_ = refhost::openConnection(refhost::privateServerParams(name_));
    if (!connection_) {
        ADD_FAILURE() << "cannot connect to " << name_.toStdString();
        return;
    }
    if (!refhost::SchemaLoader::load(connection_, withDemoData, &error)) {
        ADD_FAILURE() << "schema: " << error.toStdString();
        refhost::closeConnection(connection_);
        connection_ = nullptr;
    }
}

TestDatabase::~TestDatabase() {
    if (connection_)
        refhost::closeConnection(connection_);
    // Opens a new connection because connection_ may be null or already ended by killConnection(),
    // while the database may still exist.
    if (MYSQL* server = refhost::openConnection(refhost::privateServerParams(QString()))) {
        const QByteArray drop = "DROP DATABASE IF EXISTS `" + name_.toLatin1() + '`';
        mysql_real_query(server, drop.constData(), static_cast<unsigned long>(drop.size()));
        refhost::closeConnection(server);
    }
}

bool TestDatabase::exec(const QString& sql) {
    if (!connection_)
        return false;
    const QByteArray bytes = refhost::toGbk(sql);
    if (mysql_real_query(connection_, bytes.constData(), static_cast<unsigned long>(bytes.size())) != 0) {
        ADD_FAILURE() << "statement failed: " << refhost::fromGbk(mysql_error(connection_)).toStdString()
                      << " in: " << sql.toStdString();
        return false;
    }
    // Rows a statement returns must be taken and freed before the connection accepts the next
    // statement.
    if (MYSQL_RES* result = mysql_store_result(connection_))
        mysql_free_result(result);
    return true;
}

QString TestDatabase::scalar(const QString& sql) {
    if (!connection_)
        return QString();
    const QByteArray bytes = refhost::toGbk(sql);
    if (mysql_real_query(connection_, bytes.constData(), static_cast<unsigned long>(bytes.size())) != 0) {
        ADD_FAILURE() << "query failed: " << refhost::fromGbk(mysql_error(connection_)).toStdString()
                      << " in: " << sql.toStdString();
        return QString();
    }
    MYSQL_RES* result = mysql_store_result(connection_);
    if (!result)
        return QString();
    QString value;
    // An SQL NULL arrives as a null pointer and gives an empty string, as a result without rows
    // does.
    if (MYSQL_ROW row = mysql_fetch_row(result); row && row[0])
        value = refhost::fromGbk(row[0]);
    mysql_free_result(result);
    return value;
}

// Needs ok() to hold, since connection_ supplies the thread id to end.
bool TestDatabase::killConnection() {
    // Set before the kill: an automatic reconnect would open a new session on the next statement
    // and hide the loss.
    const my_bool reconnect = 0;
    mysql_options(connection_, MYSQL_OPT_RECONNECT, &reconnect);
    MYSQL* other = refhost::openConnection(refhost::privateServerParams(QString()));
    if (!other) {
        ADD_FAILURE() << "no second connection to end this one";
        return false;
    }
    const QByteArray kill =
        "KILL " + QByteArray::number(static_cast<qulonglong>(mysql_thread_id(connection_)));
    const bool ok = mysql_query(other, kill.constData()) == 0;
    if (!ok)
        ADD_FAILURE() << mysql_error(other);
    refhost::closeConnection(other);
    return ok;
}
