// msgnotify: the short-message service. Each notification is recorded, shown
// as a reminder window, and the user's answer is stored with the record.
#include "ConnectionRegistry.h"
#include "HostBoundary.h"
#include "HostDialogs.h"
#include "SqlRunner.h"

#include <mysql.h>

using namespace refhost;

namespace {

constexpr int RemindLater = 1;

// The host's own connection, so a notification that was shown stays recorded
// even when the caller rolls its transaction back.
MYSQL* recordConnection(MYSQL* caller) {
    MYSQL* own = ConnectionRegistry::instance().logConnection(caller);
    return own ? own : caller;
}

} // namespace

HOST_EXPORT int HOST_CALL 外部接口_通知(std::intptr_t handle, const char* fromStaff, const char* toStaff,
                                        const char* title, const char* text, const char* module,
                                        const char* menu, int entryId) {
    const char* fn = "外部接口_通知";
    const QVariantList args{handleArg(handle), fromGbk(fromStaff), fromGbk(toStaff), fromGbk(title),
                            fromGbk(text),     fromGbk(module),    fromGbk(menu),    entryId};
    MYSQL* caller = connectionOf(handle);
    int answer = RemindLater;
    if (!caller) {
        diagnostic(QStringLiteral("%1: no connection (handle 0); nothing sent").arg(QString::fromUtf8(fn)));
        journal(fn, args, answer);
        return answer;
    }
    MYSQL* connection = recordConnection(caller);
    SqlRunner sql(connection, fn);
    const QByteArray insert =
        toGbk(QStringLiteral(
            "INSERT INTO `host_notification` (`发送人`,`接收人`,`标题`,`内容`,`模块编号`,`菜单编号`,`日程id`)"
            " VALUES (")) +
        sql.literal(gbkText(fromStaff)) + ',' + sql.literal(gbkText(toStaff)) + ',' +
        sql.literal(gbkText(title)) + ',' + sql.literal(gbkText(text)) + ',' + sql.literal(gbkText(module)) +
        ',' + sql.literal(gbkText(menu)) + ',' + QByteArray::number(entryId) + ')';
    if (!sql.execute(insert)) {
        // Not recorded means not sent: the reminder stays on and is offered again.
        journal(fn, args, answer);
        return answer;
    }
    const my_ulonglong record = mysql_insert_id(connection);
    answer = dialogs::notification(fromGbk(title), fromGbk(text));
    sql.execute(toGbk(QStringLiteral("UPDATE `host_notification` SET `回答`=")) + QByteArray::number(answer) +
                toGbk(QStringLiteral(" WHERE `id`=")) + QByteArray::number(quint64(record)));
    journal(fn, args, answer);
    return answer;
}
