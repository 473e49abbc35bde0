#include "SlowLog.h"

#include "HostCore.h"

#include <QFile>
#include <QStringDecoder>
#include <mysql.h>

SlowLog::SlowLog(MYSQL* admin, QString path) : admin_(admin), path_(std::move(path)) {}

SlowLog::~SlowLog() {
    mysql_query(admin_, "SET GLOBAL slow_query_log = 0");
}

bool SlowLog::start(QString* error) {
    QFile::remove(path_);
    const QByteArray file = "SET GLOBAL slow_query_log_file = '" + path_.toUtf8() + "'";
    // The global threshold stays high: only the connection that asks is logged.
    for (const QByteArray& sql :
         {QByteArray("SET GLOBAL slow_query_log = 0"), file, QByteArray("SET GLOBAL log_output = 'FILE'"),
          QByteArray("SET GLOBAL long_query_time = 10"), QByteArray("SET GLOBAL slow_query_log = 1")}) {
        if (mysql_query(admin_, sql.constData()) != 0) {
            *error = QString::fromUtf8(mysql_error(admin_));
            return false;
        }
    }
    mark();
    return true;
}

// The session takes the global switch when it connects, so it is set here too.
// Without a filter: the default logs only plans with a full scan, a temporary
// table or the like.
bool SlowLog::logEveryStatement(MYSQL* connection) {
    return mysql_query(connection, "SET SESSION slow_query_log = 1") == 0 &&
           mysql_query(connection, "SET SESSION long_query_time = 0") == 0 &&
           mysql_query(connection, "SET SESSION log_slow_filter = ''") == 0;
}

void SlowLog::mark() {
    QFile file(path_);
    offset_ = file.exists() ? file.size() : 0;
}

// An entry: "# Thread_id: N ...", "# Query_time: S ...", further "#" lines, then
// "SET timestamp=...;" (and "use db;" after a change) and the statement up to the
// next "#" line.
QList<SlowLog::Statement> SlowLog::since(unsigned long threadId) {
    QList<Statement> found;
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset_))
        return found;
    const QByteArray text = file.readAll();
    offset_ += text.size();
    QStringDecoder gbk("GBK");
    unsigned long thread = 0;
    double seconds = 0;
    qint64 examined = 0;
    bool inStatement = false;
    QByteArray statement;
    auto finish = [&] {
        statement = statement.trimmed();
        if (inStatement && thread == threadId) {
            if (statement.endsWith(';'))
                statement.chop(1);
            found.append({gbk.decode(statement), seconds, examined});
        }
        inStatement = false;
        statement.clear();
    };
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith("# ")) {
            if (inStatement)
                finish();
            const int t = line.indexOf("Thread_id: ");
            if (t >= 0)
                thread = line.mid(t + 11).split(' ').first().toULong();
            const int q = line.indexOf("Query_time: ");
            if (q >= 0)
                seconds = line.mid(q + 12).split(' ').first().toDouble();
            const int e = line.indexOf("Rows_examined: ");
            if (e >= 0)
                examined = line.mid(e + 15).split(' ').first().toLongLong();
            continue;
        }
        if (!inStatement && (line.startsWith("SET timestamp=") || line.startsWith("use "))) {
            inStatement = line.startsWith("SET timestamp=");
            continue;
        }
        if (inStatement && !line.startsWith("use ")) {
            if (!statement.isEmpty())
                statement += '\n';
            statement += line;
        }
    }
    finish();
    return found;
}
