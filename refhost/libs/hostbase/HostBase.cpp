// hostbase: trace, operation log and transactions.
#include "ConnectionRegistry.h"
#include "ConnectionWrites.h"
#include "HostBaseExtras.h"
#include "HostBoundary.h"
#include "OpenTransactions.h"
#include "SqlRunner.h"

#include <QDateTime>
#include <QStringList>

using namespace refhost;

namespace {

constexpr unsigned deadlock = 1213;
// An error of the client library, not of the server: the connection broke while a statement was
// running, so its answer never arrived.
constexpr unsigned lostDuringCommit = 2013;

// Serves begin and rollback, where the journal entry is all that becomes of the statement's
// result. Saving has its own path, as it must tell a failed COMMIT from one of unknown outcome.
void transaction(const char* fn, std::intptr_t handle, const char* table, const char* statement) {
    const bool done = SqlRunner(connectionOf(handle), fn).execute(statement);
    journal(fn, {handleArg(handle), fromGbk(table)}, done);
}

// What the host's own log keeps of a transaction it could not save, or whose
// outcome it cannot tell.
void logUnsaved(MYSQL* caller, const QString& table, const QString& reason,
                const QList<QByteArray>& statements, bool unknown) {
    // The row goes through a separate connection, so the state of the caller's session does not
    // decide its fate. Without one the record is skipped, and the diagnostic written before this
    // call is what remains.
    MYSQL* log = ConnectionRegistry::instance().logConnection(caller);
    if (!log)
        return;
    QStringList texts;
    for (const QByteArray& statement : statements)
        texts.append(fromGbk(statement.constData()));
    SqlRunner sql(log, "外部接口_保存事务");
    const QString text = unknown ? QStringLiteral("事务结果未知（%1）：%2；可能生效也可能未生效的语句：%3")
                                 : QStringLiteral("事务未能保存（%1）：%2；未生效的语句：%3");
    // One arg call takes all three texts and replaces them in a single pass, so a %1 inside a
    // logged statement, as in LIKE '%1', stays as it is.
    sql.execute(
        toGbk(QStringLiteral("INSERT INTO `host_operation_log` (`职工编号`,`模块编号`,`操作代码`,`日志内容`) "
                             "VALUES ('','hostbase','commit',")) +
        sql.literal(toGbk(text.arg(table, reason, texts.join(QStringLiteral("；"))))) + ')');
}

} // namespace

// Journals the call in any case, with an invalid QVariant as there is no result, and also prints
// it to stderr when SCHEDULE_TRACE is not empty.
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

// The record is opened before the statement is sent and stays if that fails. A later save or
// refhost_lost_transaction then finds that the session holds no transaction.
HOST_EXPORT void HOST_CALL 外部接口_开始事务(std::intptr_t handle, const char* table) {
    OpenTransactions::instance().begin(connectionOf(handle));
    transaction("外部接口_开始事务", handle, table, "START TRANSACTION");
}

// Settles on one outcome by the first case below that applies, then passes it to the diagnostic,
// the host's log, finish and the journal. The checks must come before COMMIT: a server with no
// transaction open accepts a COMMIT, which would read as Saved. Without a record, as when none was
// begun, both checks for loss are skipped and COMMIT is sent.
HOST_EXPORT void HOST_CALL 外部接口_保存事务(std::intptr_t handle, const char* table) {
    const char* fn = "外部接口_保存事务";
    using Outcome = OpenTransactions::Outcome;
    MYSQL* connection = connectionOf(handle);
    // Taken out before anything is sent, so the connection has no open record from here on,
    // whatever the COMMIT answers.
    const std::optional<OpenTransactions::Open> open = OpenTransactions::instance().end(connection);
    const QList<QByteArray> statements = open ? open->statements : QList<QByteArray>();
    // Counted before the outcome is known, as a failed end changes what the connection reads too.
    ConnectionWrites::instance().count(connection);
    const SqlRunner sql(connection, fn);
    // Failed is the starting value, so the branches that set just a reason end as failed.
    Outcome outcome = Outcome::Failed;
    QString reason;
    if (!sql.usable()) {
        reason = QStringLiteral("no connection");
    } else if (open && !open->lost.isEmpty()) {
        // Never sent again elsewhere: what the statements read and meant was on
        // the server that is gone. Nothing of it may stay open on this one.
        reason = QStringLiteral("the transaction was lost: %1").arg(open->lost);
        sql.attempt("ROLLBACK");
    } else if (open && !SqlRunner::inTransaction(connection)) {
        // The session can lose its transaction without a failed statement being reported, for
        // example when the connection was made again, so the record alone does not settle it.
        reason = QStringLiteral("the transaction was lost: the server's session no longer holds it");
    } else if (sql.attempt("COMMIT")) {
        outcome = Outcome::Saved;
    } else {
        // Lost while the COMMIT ran: the cluster may have certified it before the
        // node died. Any other refusal (1213: certification) rolled it back.
        outcome = sql.lastError() == lostDuringCommit ? Outcome::Unknown : Outcome::Failed;
        // A COMMIT broken off with 2013 gives Unknown and a reason ending in [2013]; one refused
        // with 1213 gives Failed, and the note on the conflict follows [1213].
        reason = QStringLiteral("%1 [%2]").arg(sql.lastMessage()).arg(sql.lastError());
        if (sql.lastError() == deadlock)
            reason += QStringLiteral(", refused by the cluster for a conflict; rolled back");
    }
    if (outcome == Outcome::Failed && connection)
        // The function answers nothing: the caller learns of it only from here.
        diagnostic(
            QStringLiteral("%1: the transaction on %2 could not be saved: %3; %4 statement(s) not applied")
                .arg(QString::fromUtf8(fn), fromGbk(table), reason)
                .arg(statements.size()));
    else if (outcome == Outcome::Unknown)
        diagnostic(QStringLiteral("%1: the outcome of the transaction on %2 is unknown: %3; its %4 "
                                  "statement(s) may or may not have been applied")
                       .arg(QString::fromUtf8(fn), fromGbk(table), reason)
                       .arg(statements.size()));
    // An unknown outcome is logged as well, in words that leave it open, since running those
    // statements again could apply them twice.
    if (outcome != Outcome::Saved && connection)
        logUnsaved(connection, fromGbk(table), reason, statements, outcome == Outcome::Unknown);
    // Sets what refhost_last_commit_outcome and refhost_unsaved_transactions answer; a null
    // connection is recorded too, under the null key.
    OpenTransactions::instance().finish(connection, outcome);
    journal(fn, {handleArg(handle), fromGbk(table)}, outcome == Outcome::Saved);
}

// Dropping the record also drops its statements: a rollback the caller asked for is not written to
// the host's log. It is recorded as Failed and raises the unsaved count whatever the server
// answers, even when no transaction was begun.
HOST_EXPORT void HOST_CALL 外部接口_回滚事务(std::intptr_t handle, const char* table) {
    ConnectionWrites::instance().count(connectionOf(handle));
    OpenTransactions::instance().end(connectionOf(handle));
    OpenTransactions::instance().finish(connectionOf(handle), OpenTransactions::Outcome::Failed);
    transaction("外部接口_回滚事务", handle, table, "ROLLBACK");
}

// Belongs after a statement the server accepted. 外部接口_执行语句 calls it even for an update that
// matched no row, so that counts as a write too.
HOST_EXPORT void HOST_CALL refhost_note_statement(std::intptr_t handle, const char* statement) {
    ConnectionWrites::instance().count(connectionOf(handle));
    OpenTransactions::instance().note(connectionOf(handle), gbkText(statement));
}

// Any other error leaves the record standing, so the caller can go on with the transaction or roll
// it back.
HOST_EXPORT void HOST_CALL refhost_statement_failed(std::intptr_t handle, unsigned error, int moved,
                                                    const char* message) {
    MYSQL* connection = connectionOf(handle);
    if (!OpenTransactions::instance().isOpen(connection))
        return;
    // Gone with its server, or rolled back whole by it (1213): the rest of the
    // transaction would run on its own.
    if (moved != 0 || SqlRunner::serverGone(error) || error == deadlock)
        OpenTransactions::instance().markLost(
            connection,
            QStringLiteral("%1 [%2]%3")
                .arg(QString::fromUtf8(message))
                .arg(error)
                .arg(moved != 0 ? QStringLiteral("; the connection moved to another server") : QString()));
}

// Tells three states apart: no record, a record with an empty reason, and one already lost. In the
// second the session itself is asked, and a loss found there is marked, so that later calls and
// the save give the same reason.
HOST_EXPORT const char* HOST_CALL refhost_lost_transaction(std::intptr_t handle) {
    MYSQL* connection = connectionOf(handle);
    std::optional<QString> lost = OpenTransactions::instance().lostReason(connection);
    if (!lost)
        return nullptr;
    if (lost->isEmpty() && !SqlRunner::inTransaction(connection)) {
        OpenTransactions::instance().markLost(
            connection,
            QStringLiteral("the server's session no longer holds it (the connection was made again)"));
        // Read again rather than assumed, because markLost keeps a reason that was set first.
        lost = OpenTransactions::instance().lostReason(connection);
    }
    // The UTF-8 bytes are a temporary, and a pointer straight into them would dangle after the
    // return.
    return lost && !lost->isEmpty() ? keepReturned("refhost_lost_transaction", lost->toUtf8()) : nullptr;
}

// Callers get the enum's own numbers, so its values must keep their meaning. Beginning a
// transaction does not reset the answer.
HOST_EXPORT int HOST_CALL refhost_last_commit_outcome(std::intptr_t handle) {
    return static_cast<int>(OpenTransactions::instance().lastOutcome(connectionOf(handle)));
}

// Meant for comparison: if it was 5 when a result was read and is 5 now, no write was counted in
// between.
HOST_EXPORT unsigned long long HOST_CALL refhost_writes_done(std::intptr_t handle) {
    return ConnectionWrites::instance().writes(connectionOf(handle));
}

// A later save does not lower the count, so two readings, such as 2 before and 3 after, show that
// one transaction ended unsaved between them.
HOST_EXPORT int HOST_CALL refhost_unsaved_transactions(std::intptr_t handle) {
    return OpenTransactions::instance().unsaved(connectionOf(handle));
}
