#include "module/ReminderCheck.h"

#include "data/ScheduleEncoding.h"
#include "data/ScheduleStatements.h"
#include "module/ModuleState.h"

#include <QDateTime>
#include <QStringList>

namespace {

const QString moduleCode = QStringLiteral("008");
const QString table = QStringLiteral("zg_rc");
constexpr int dealtWith = 3;

QDateTime readServerTime(const QString& text) {
    const QString trimmed = text.trimmed();
    QDateTime time = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!time.isValid())
        time = QDateTime::fromString(trimmed, Qt::ISODate);
    return time;
}

// Minutes since midnight of an "hh:mm" text; false when it has no ":".
bool minutesOf(const QString& text, int& minutes) {
    int hour = 0;
    int minute = 0;
    if (!ScheduleEncoding::readTime(text, hour, minute))
        return false;
    minutes = hour * 60 + minute;
    return true;
}

} // namespace

void ReminderCheck::run(std::intptr_t connectionHandle, const QString& staffNumber,
                        const QString& menuNumber) {
    HostServices& host = module_.host;
    ModuleContext& context = module_.context;
    host.trace("008_2001_005");

    context.connectionHandle = connectionHandle;
    const QDateTime now = readServerTime(host.serverTime(connectionHandle));
    context.staffNumber = staffNumber;
    context.menuNumber = menuNumber;
    // Without the server's time nothing can be due; the local clock is never used.
    if (!now.isValid())
        return;

    const ScheduleStatements statements(&host);
    const QDate today = now.date();
    const SqlStatement candidates =
        statements.reminderCandidates(today.year(), today.month(), today.day(), context.staffNumber);
    ResultSet rows = host.query(connectionHandle, candidates.text);
    host.logReport(connectionHandle, context.staffNumber, moduleCode, QStringLiteral("00007"),
                   candidates.logText);
    if (!rows.isValid())
        return;

    const int nowMinutes = now.time().hour() * 60 + now.time().minute();
    // Rows in result order; the first due row is the only one offered.
    for (; rows.hasRow(); rows.next()) {
        QString start;
        QString end;
        int startMinutes = 0;
        int endMinutes = 0;
        rows.text(QStringLiteral("开始时间"), start);
        rows.text(QStringLiteral("结束时间"), end);
        if (!minutesOf(start, startMinutes) || !minutesOf(end, endMinutes))
            return;
        if (!(startMinutes < nowMinutes && endMinutes > nowMinutes))
            continue;
        // The server's comparison ignores trailing blanks (and letter case);
        // only the user's own rows flagged exactly "真" are offered.
        QString owner;
        QString flag;
        rows.text(QStringLiteral("职工编号"), owner);
        rows.text(QStringLiteral("是否提醒"), flag);
        if (owner != context.staffNumber || !ScheduleEncoding::isTrue(flag))
            continue;

        std::int32_t id = 0;
        if (!rows.int32(QStringLiteral("id"), id))
            continue;
        QString date;
        QString title;
        QString content;
        rows.text(QStringLiteral("日志日期"), date);
        rows.text(QStringLiteral("日志标题"), title);
        rows.text(QStringLiteral("日志内容"), content);
        const QString text = date + QStringLiteral(" ") + start + QStringLiteral("——") + end +
                             QStringLiteral("\r\n") + content;
        const int answer = host.notify(connectionHandle, context.staffNumber, context.staffNumber, title,
                                       text, moduleCode, context.menuNumber, id);
        if (answer == dealtWith) {
            host.beginTransaction(connectionHandle, table);
            const SqlStatement off = statements.reminderOff(id);
            if (host.execute(connectionHandle, off.text) != 0) {
                host.commitTransaction(connectionHandle, table);
            } else {
                host.logReport(connectionHandle, context.staffNumber, moduleCode, QStringLiteral("00004"),
                               off.logText);
                host.rollbackTransaction(connectionHandle, table);
            }
        }
        return;
    }
}
