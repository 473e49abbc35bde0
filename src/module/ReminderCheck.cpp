#include "module/internal/ReminderCheck.h"

#include "data/CalendarDate.h"
#include "data/EntryColumns.h"
#include "data/ScheduleEncoding.h"
#include "data/ScheduleStatements.h"
#include "host/MessageIds.h"
#include "mainwindow/ScheduleController.h"
#include "module/ModuleState.h"

namespace {

const QString table = QStringLiteral("zg_rc");
// The host answers nothing on a commit; one that did not hold (refused for a
// conflict, or lost with its server) is found by reading the entry back.
constexpr int switchOffAttempts = 3;

// Minutes since midnight of an "hh:mm" text: false when it has no ":", and
// outside 00:00 to 23:59 (read in a checked range, so no stored text overflows).
bool minutesOf(const QString& text, int& minutes, bool& inRange) {
    int hour = 0;
    int minute = 0;
    if (!ScheduleEncoding::readTime(text, hour, minute))
        return false;
    inRange = hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
    minutes = inRange ? hour * 60 + minute : -1;
    return true;
}

} // namespace

void ReminderCheck::run(std::intptr_t connectionHandle, const QString& staffNumber,
                        const QString& menuNumber) {
    HostServices& host = module_.host;
    host.trace("008_2001_005");
    // The check works on its own arguments only. While a schedule window is open
    // the context is that window's: a check run from the host's timer must not
    // turn it to another staff member or to a connection the host closes after.
    if (!module_.controller || !module_.controller->window()) {
        ModuleContext& context = module_.context;
        context.connectionHandle = connectionHandle;
        context.staffNumber = staffNumber;
        context.menuNumber = menuNumber;
    }
    // An empty staff number is nobody's: the column's default '' belongs to no user.
    if (staffNumber.isEmpty())
        return;
    // The window's own reader: the text is the server's wall clock, in any form a
    // host answers. Without it nothing can be due; the local clock is never used.
    const CalendarDate now = CalendarDate::fromText(host.serverTime(connectionHandle));
    if (!now.isReadable())
        return;

    const ScheduleStatements statements(&host, connectionHandle);
    const SqlStatement candidates =
        statements.reminderCandidates(now.year(), now.month(), now.day(), staffNumber);
    ResultSet rows = host.query(connectionHandle, candidates.text);
    host.logReport(connectionHandle, staffNumber, ModuleCode::schedule, LogCode::queried, candidates.logText);
    if (!rows.isValid())
        return;

    const int nowMinutes = now.hour() * 60 + now.minute();
    // Rows in result order; the first due row is the only one offered.
    for (; rows.hasRow(); rows.next()) {
        QString start;
        QString end;
        int startMinutes = 0;
        int endMinutes = 0;
        bool startInRange = false;
        bool endInRange = false;
        rows.text(EntryColumns::start, start);
        rows.text(EntryColumns::end, end);
        if (!minutesOf(start, startMinutes, startInRange) || !minutesOf(end, endMinutes, endInRange))
            return;
        if (!startInRange || !endInRange || !(startMinutes < nowMinutes && endMinutes > nowMinutes))
            continue;
        // The server's comparison ignores trailing blanks (and letter case);
        // only the user's own rows flagged exactly "真" are offered.
        QString owner;
        QString flag;
        rows.text(EntryColumns::staffNumber, owner);
        rows.text(EntryColumns::remind, flag);
        if (owner != staffNumber || !ScheduleEncoding::isTrue(flag))
            continue;

        std::int32_t id = 0;
        if (!rows.int32(EntryColumns::id, id))
            continue;
        QString date;
        QString title;
        QString content;
        rows.text(EntryColumns::date, date);
        rows.text(EntryColumns::title, title);
        rows.text(EntryColumns::content, content);
        const QString text = date + QStringLiteral(" ") + start + QStringLiteral("——") + end +
                             QStringLiteral("\r\n") + content;
        const NotificationAnswer answer = host.notify(connectionHandle, staffNumber, staffNumber, title, text,
                                                      ModuleCode::schedule, menuNumber, id);
        if (answer == NotificationAnswer::DealtWith)
            switchOff(connectionHandle, staffNumber, id);
        return;
    }
}

void ReminderCheck::switchOff(std::intptr_t connectionHandle, const QString& staffNumber, std::int32_t id) {
    HostServices& host = module_.host;
    const ScheduleStatements statements(&host);
    const SqlStatement off = statements.reminderOff(id);
    for (int attempt = 0; attempt < switchOffAttempts; ++attempt) {
        // From the second round on, the entry's own state decides: a commit of
        // unknown outcome may have held, and the entry is switched off once.
        if (attempt > 0 && !stillOn(connectionHandle, id))
            return;
        host.beginTransaction(connectionHandle, table);
        if (host.execute(connectionHandle, off.text) == 0) {
            host.logReport(connectionHandle, staffNumber, ModuleCode::schedule, LogCode::updateFailed,
                           off.logText);
            host.rollbackTransaction(connectionHandle, table);
            return;
        }
        host.commitTransaction(connectionHandle, table);
    }
}

bool ReminderCheck::stillOn(std::intptr_t connectionHandle, std::int32_t id) {
    HostServices& host = module_.host;
    ResultSet rows = host.query(connectionHandle, ScheduleStatements(&host).reminderState(id).text);
    // Unreadable or gone: nothing is known to be left to do.
    if (!rows.isValid() || !rows.hasRow())
        return false;
    QString flag;
    rows.text(EntryColumns::remind, flag);
    return ScheduleEncoding::isTrue(flag);
}
