// hostbase: trace, operation log and transactions.
#include "ConnectionRegistry.h"
#include "HostBoundary.h"
#include "SqlRunner.h"

#include <QDateTime>

using namespace refhost;

namespace {

void transaction(const char* fn, std::intptr_t handle, const char* table, const char* statement) {
    const bool done = SqlRunner(connectionOf(handle), fn).execute(statement);
    journal(fn, {handleArg(handle), fromGbk(table)}, done);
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
    transaction("外部接口_开始事务", handle, table, "START TRANSACTION");
}

HOST_EXPORT void HOST_CALL 外部接口_保存事务(std::intptr_t handle, const char* table) {
    transaction("外部接口_保存事务", handle, table, "COMMIT");
}

HOST_EXPORT void HOST_CALL 外部接口_回滚事务(std::intptr_t handle, const char* table) {
    transaction("外部接口_回滚事务", handle, table, "ROLLBACK");
}
