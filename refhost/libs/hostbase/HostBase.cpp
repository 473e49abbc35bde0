// hostbase: trace, operation log and transactions.
#include "ConnectionRegistry.h"
#include "ConnectionWrites.h"
#include "HostBaseExtras.h"
#include "HostBoundary.h"
#include "OpenTransactions.h"
#include "SqlRunner.h"

#include <QDateTime>
#include <QStringList>
#include <QThread>

using namespace refhost;

namespace {

// A commit the cluster refuses (1213) rolled the transaction back: it is done
// again, statement by statement, up to this many times in all.
constexpr int commitAttempts = 5;
constexpr unsigned deadlock = 1213;

void transaction(const char* fn, std::intptr_t handle, const char* table, const char* statement) {
    const bool done = SqlRunner(connectionOf(handle), fn).execute(statement);
    journal(fn, {handleArg(handle), fromGbk(table)}, done);
}

struct Outcome {
    bool done = false;
    unsigned error = 0;
    QString message;
};

Outcome outcomeOf(const SqlRunner& sql, bool done) {
    return Outcome{done, done ? 0 : sql.lastError(), done ? QString() : sql.lastMessage()};
}

Outcome replay(const SqlRunner& sql, const QList<QByteArray>& statements) {
    bool begun = sql.attempt("START TRANSACTION");
    for (qsizetype i = 0; begun && i < statements.size(); ++i)
        if (!sql.attempt(statements[i])) {
            const Outcome failed = outcomeOf(sql, false);
            sql.attempt("ROLLBACK");
            return failed;
        }
    return outcomeOf(sql, begun && sql.attempt("COMMIT"));
}

// What the host's own log keeps of a transaction it could not save.
void logUnsaved(MYSQL* caller, const QString& table, const QString& reason,
                const QList<QByteArray>& statements) {
    MYSQL* log = ConnectionRegistry::instance().logConnection(caller);
    if (!log)
        return;
    QStringList texts;
    for (const QByteArray& statement : statements)
        texts.append(fromGbk(statement.constData()));
    SqlRunner sql(log, "外部接口_保存事务");
    sql.execute(
        toGbk(QStringLiteral("INSERT INTO `host_operation_log` (`职工编号`,`模块编号`,`操作代码`,`日志内容`) "
                             "VALUES ('','hostbase','commit',")) +
        sql.literal(toGbk(QStringLiteral("事务未能保存（%1）：%2；未生效的语句：%3")
                              .arg(table, reason, texts.join(QStringLiteral("；"))))) +
        ')');
}

} // namespace

HOST_EXPORT void HOST_CALL 外部接口_错误报告(const char* traceId, const char* context, const char* version) {
    const QString id = fromGbk(traceId);
    const QString who = fromGbk(context);
    const QString ver = fromGbk(version);
    journal("外部接口_错误报告", {id, who, ver}, QVariant());
    if (!qEnvironmentVariableIsEmpty("SCHEDULE_TRACE")) {
        const QByteArray line =
            QStringLiteral("trace %1 %2 [%3] %4\n")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz")), id, who, ver)
                .toUtf8();
        fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        fflush(stderr);
    }
}

HOST_EXPORT void HOST_CALL 外部接口_日志报告(std::intptr_t handle, const char* staff, const char* module,
                                             const char* operationCode, const char* text) {
    const char* fn = "外部接口_日志报告";
    bool done = false;
    MYSQL* caller = connectionOf(handle);
    if (!caller) {
        diagnostic(QStringLiteral("%1: no connection (handle 0); record dropped").arg(QString::fromUtf8(fn)));
    } else if (MYSQL* log = ConnectionRegistry::instance().logConnection(caller)) {
        // The host's own connection commits on its own, whatever the caller's
        // transaction does afterwards.
        SqlRunner sql(log, fn);
        const QByteArray statement =
            toGbk(QStringLiteral(
                "INSERT INTO `host_operation_log` (`职工编号`,`模块编号`,`操作代码`,`日志内容`) VALUES (")) +
            sql.literal(gbkText(staff)) + ',' + sql.literal(gbkText(module)) + ',' +
            sql.literal(gbkText(operationCode)) + ',' + sql.literal(gbkText(text)) + ')';
        done = sql.execute(statement);
    }
    journal(fn, {handleArg(handle), fromGbk(staff), fromGbk(module), fromGbk(operationCode), fromGbk(text)},
            done);
}

HOST_EXPORT void HOST_CALL 外部接口_开始事务(std::intptr_t handle, const char* table) {
    OpenTransactions::instance().begin(connectionOf(handle));
    transaction("外部接口_开始事务", handle, table, "START TRANSACTION");
}

HOST_EXPORT void HOST_CALL 外部接口_保存事务(std::intptr_t handle, const char* table) {
    const char* fn = "外部接口_保存事务";
    MYSQL* connection = connectionOf(handle);
    const QList<QByteArray> statements = OpenTransactions::instance().end(connection);
    ConnectionWrites::instance().count(connection);
    const SqlRunner sql(connection, fn);
    Outcome outcome = outcomeOf(sql, sql.usable() && sql.attempt("COMMIT"));
    int attempts = 1;
    for (; !outcome.done && outcome.error == deadlock && attempts < commitAttempts; ++attempts) {
        QThread::msleep(static_cast<unsigned long>(5 * attempts));
        outcome = replay(sql, statements);
    }
    const bool done = outcome.done;
    if (done && attempts > 1)
        diagnostic(QStringLiteral(
                       "%1: the transaction on %2 was saved at attempt %3 (the cluster refused the commit)")
                       .arg(QString::fromUtf8(fn), fromGbk(table))
                       .arg(attempts));
    if (!done && connection) {
        // The function answers nothing: the caller learns of it only from here.
        const QString reason =
            QStringLiteral("%1 [%2], %3 attempt(s)").arg(outcome.message).arg(outcome.error).arg(attempts);
        diagnostic(
            QStringLiteral("%1: the transaction on %2 could not be saved: %3; %4 statement(s) not applied")
                .arg(QString::fromUtf8(fn), fromGbk(table), reason)
                .arg(statements.size()));
        logUnsaved(connection, fromGbk(table), reason, statements);
    }
    if (!done)
        OpenTransactions::instance().countUnsaved(connection);
    journal(fn, {handleArg(handle), fromGbk(table)}, done);
}

HOST_EXPORT void HOST_CALL 外部接口_回滚事务(std::intptr_t handle, const char* table) {
    ConnectionWrites::instance().count(connectionOf(handle));
    OpenTransactions::instance().end(connectionOf(handle));
    OpenTransactions::instance().countUnsaved(connectionOf(handle));
    transaction("外部接口_回滚事务", handle, table, "ROLLBACK");
}

HOST_EXPORT void HOST_CALL refhost_note_statement(std::intptr_t handle, const char* statement) {
    ConnectionWrites::instance().count(connectionOf(handle));
    OpenTransactions::instance().note(connectionOf(handle), gbkText(statement));
}

HOST_EXPORT unsigned long long HOST_CALL refhost_writes_done(std::intptr_t handle) {
    return ConnectionWrites::instance().writes(connectionOf(handle));
}

HOST_EXPORT int HOST_CALL refhost_unsaved_transactions(std::intptr_t handle) {
    return OpenTransactions::instance().unsaved(connectionOf(handle));
}
