// multitool: the host's configuration values per module code.
#include "HostBoundary.h"
#include "SqlRunner.h"

using namespace refhost;

HOST_EXPORT const char* HOST_CALL 外部接口_取配置(std::intptr_t handle, const char* key, const char* module) {
    const char* fn = "外部接口_取配置";
    SqlRunner sql(connectionOf(handle), fn);
    QByteArray value;
    // An unusable connection leaves value empty, just as a missing row does through value_or(), so
    // the caller gets the same empty text and cannot tell the two apart. Both are still answered
    // through answerText() with their arguments.
    if (sql.usable())
        value = sql.field(toGbk(QStringLiteral("SELECT `配置值` FROM `host_config` WHERE `模块编号`=")) +
                              sql.literal(gbkText(module)) + toGbk(QStringLiteral(" AND `配置项`=")) +
                              sql.literal(gbkText(key)),
                          toGbk(QStringLiteral("配置值")))
                    .value_or(QByteArray());
    return answerText(fn, {handleArg(handle), fromGbk(key), fromGbk(module)}, value);
}
