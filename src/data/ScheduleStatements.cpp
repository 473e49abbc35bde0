/*
 * Builds the SQL texts for schedule entries and the staff name lookup; nothing is run here. Text
 * values go through quoted exactly once and are pasted between single quotes, while ids and date
 * keys made from numbers are pasted directly. Most statements leave through logged, which pairs
 * the text with a prefixed copy for the log. Insert and update build the two texts separately, so
 * that the log copy carries an empty password.
 */
#include "data/ScheduleStatements.h"

#include "data/EscapeSqlText.h"
#include "data/ScheduleEncoding.h"
#include "data/internal/LikePattern.h"

#include <QStringList>

namespace {

// Put before every log text, the personnel_file query included.
const QString logPrefix = QStringLiteral("zg_rc|");

} // namespace

// Escapes only; the surrounding quotes belong to the fragments. Each call also reports one trace
// when a sink is set, so an extra call changes the trace as well as the text.
QString ScheduleStatements::quoted(const QString& value) const {
    return escapeSqlText(value, trace_, quoting_);
}

SqlStatement ScheduleStatements::logged(const QString& text) {
    return {.text = text, .logText = logPrefix + text};
}

// Starts with " and", so it can only follow an existing condition.
QString ScheduleStatements::ownerTerm(const QString& staff) const {
    return QStringLiteral(" and `职工编号`='") + quoted(staff) + QStringLiteral("'");
}

SqlStatement ScheduleStatements::reminderCandidates(int year, int month, int day,
                                                    const QString& staff) const {
    // The key needs no escaping, being built from numbers. The pattern '%2007年1月5日%' does not
    // match the 15th, because 月 stands right before the 5.
    return logged(QStringLiteral("select * from `zg_rc` where `日志日期` like '%") +
                  ScheduleEncoding::dateKey(year, month, day) +
                  QStringLiteral("%' and `是否提醒`='真' and `职工编号`='") + quoted(staff) +
                  QStringLiteral("'"));
}

// The id is an int, so its text cannot hold a quote.
SqlStatement ScheduleStatements::reminderOff(int id) const {
    return logged(QStringLiteral("update zg_rc set `是否提醒`='假' where `id`=") + QString::number(id));
}

SqlStatement ScheduleStatements::reminderState(int id) const {
    return logged(QStringLiteral("select `是否提醒` from zg_rc where `id`=") + QString::number(id));
}

SqlStatement ScheduleStatements::userName(const QString& staff) const {
    return logged(QStringLiteral("select `姓名` from personnel_file where `员工编号`='") + quoted(staff) +
                  QStringLiteral("' "));
}

SqlStatement ScheduleStatements::initialList() const {
    return logged(QStringLiteral("select `id` from zg_rc"));
}

SqlStatement ScheduleStatements::dayEntries(const QString& date, const QString& staff) const {
    return logged(
        QStringLiteral("select `id`,`日志标题`,`日志日期`,`开始时间`,`结束时间`,`日志内容` from zg_rc where "
                       "`日志日期`='") +
        quoted(date) + QStringLiteral("'") + ownerTerm(staff));
}

// Returns one row per entry, so the count is the number of rows and not the value of a field.
SqlStatement ScheduleStatements::dayCountForWeek(const QString& date, const QString& staff) const {
    return logged(QStringLiteral("select `id` from zg_rc where `日志日期`='") + quoted(date) +
                  QStringLiteral("'") + ownerTerm(staff));
}

SqlStatement ScheduleStatements::dayCountForMonth(const QString& staff, const QString& date) const {
    return logged(QStringLiteral("select `id` from zg_rc where `职工编号`='") + quoted(staff) +
                  QStringLiteral("' and `日志日期`='") + quoted(date) + QStringLiteral("'"));
}

SqlStatement ScheduleStatements::followedEntries(const QString& staff, int year, int month) const {
    return logged(
        QStringLiteral("select `id`,`日志标题`,`是否提醒`,`事务类型` from zg_rc where `职工编号`='") +
        quoted(staff) + QStringLiteral("' and `日志日期` like '%") + ScheduleEncoding::monthKey(year, month) +
        QStringLiteral("%' and `是否关注`='真'"));
}

// Ends inside the open quote of the staff number. Whatever is appended must begin with the closing
// quote, as allEntries and search do.
QString ScheduleStatements::listHead(const QString& staff) const {
    return QStringLiteral(
               "select `id`,`职工编号`,`日志日期`,`开始时间`,`结束时间`,`是否提醒`,`事务类型`,`是否关注`,"
               "`日志标题`,`日志内容` from `zg_rc` where `职工编号`='") +
           quoted(staff);
}

SqlStatement ScheduleStatements::allEntries(const QString& staff) const {
    return logged(listHead(staff) + QStringLiteral("'"));
}

// The search text is compared with the title, the content and the date; each
// alternative repeats the owner, since "and" binds before "or".
SqlStatement ScheduleStatements::search(const QString& staff, const QString& text, const QString& open,
                                        const QString& close) const {
    // Escaped once and pasted several times. listHead escapes the staff number itself and so must
    // get the raw value; passing s would escape it twice.
    const QString s = quoted(staff);
    const QString q = quoted(text);
    // open carries the operator and the opening quote, close the ending. For staff 1001 and text
    // 会议 the exact form begins `职工编号`='1001' and `日志标题`='会议' or `职工编号`='1001' and `日志内容`='会议'. A
    // further condition for all three alternatives would need parentheses around them.
    return logged(listHead(staff) + QStringLiteral("' and `日志标题`") + open + q + close +
                  QStringLiteral(" or `职工编号`='") + s + QStringLiteral("' and `日志内容`") + open + q +
                  close + QStringLiteral(" or `职工编号`='") + s + QStringLiteral("' and `日志日期`") + open +
                  q + close);
}

SqlStatement ScheduleStatements::exactSearch(const QString& staff, const QString& text) const {
    return search(staff, text, QStringLiteral("='"), QStringLiteral("'"));
}

SqlStatement ScheduleStatements::fuzzySearch(const QString& staff, const QString& text) const {
    // The pattern is escaped first and the literal second, in search. Where the server reads
    // backslash escapes, one typed backslash becomes two here and four in the statement; the
    // literal brings it back to two, and LIKE reads those as one.
    return search(staff, likePatternOf(text), QStringLiteral(" like '%"), QStringLiteral("%'"));
}

SqlStatement ScheduleStatements::viewPassword(int id, const QString& staff) const {
    return logged(QStringLiteral("select `查看密码` from zg_rc where `id`=") + QString::number(id) +
                  ownerTerm(staff));
}

// An id that belongs to someone else matches no row: nothing is deleted, and the statement still
// succeeds.
SqlStatement ScheduleStatements::deleteEntry(int id, const QString& staff) const {
    return logged(QStringLiteral("delete from zg_rc where `id`='") + QString::number(id) +
                  QStringLiteral("'") + ownerTerm(staff));
}

SqlStatement ScheduleStatements::entryForDialog(int id, const QString& staff) const {
    // Selects every column, so the row holds all those EntryRow::read looks up by name.
    return logged(QStringLiteral("select * from zg_rc where `id`=") + QString::number(id) + ownerTerm(staff));
}

SqlStatement ScheduleStatements::entryForChange(int id, const QString& staff) const {
    // Takes text and not logText, since logged adds the prefix itself.
    return logged(entryForDialog(id, staff).text + QStringLiteral(" for update"));
}

// Expects raw values; a second pass would double the quotes again. The initialisers run in the
// order written, which is also the order of the ten traces.
EntryValues ScheduleStatements::escaped(const EntryValues& v) const {
    return {.staffNumber = quoted(v.staffNumber),
            .date = quoted(v.date),
            .start = quoted(v.start),
            .end = quoted(v.end),
            .kind = quoted(v.kind),
            .title = quoted(v.title),
            .content = quoted(v.content),
            .remind = quoted(v.remind),
            .followed = quoted(v.followed),
            .password = quoted(v.password)};
}

// Both texts are built from values escaped once; the log copy differs only in
// the view password, which is never logged.
QString ScheduleStatements::insertText(const EntryValues& e, const QString& password) {
    // Must keep the order of the column list below, with the password last. join supplies the
    // quotes between values and the fragments the outer pair, so an empty value becomes ''.
    const QStringList values = {e.staffNumber, e.date,    e.start,  e.end,      e.kind,
                                e.title,       e.content, e.remind, e.followed, password};
    return QStringLiteral(
               "insert into zg_rc (`职工编号`,`日志日期`,`开始时间`,`结束时间`,`事务类型`,`日志标题`,"
               "`日志内容`,`是否提醒`,`是否关注`,`查看密码`) values ('") +
           values.join(QStringLiteral("','")) + QStringLiteral("')");
}

SqlStatement ScheduleStatements::insertEntry(const EntryValues& values) const {
    const EntryValues e = escaped(values);
    // The log shows '' whether or not a password was set.
    return {.text = insertText(e, e.password), .logText = logPrefix + insertText(e, QString())};
}

// Writes all nine columns, so the caller must supply the unchanged ones too: an empty password
// clears the stored one. The staff number appears only in the condition, so an update never moves
// an entry to another owner.
QString ScheduleStatements::updateText(const EntryValues& e, int id, const QString& password) {
    return QStringLiteral("update zg_rc set `日志日期`='") + e.date + QStringLiteral("',`开始时间`='") +
           e.start + QStringLiteral("',`结束时间`='") + e.end + QStringLiteral("',`事务类型`='") + e.kind +
           QStringLiteral("',`日志标题`='") + e.title + QStringLiteral("',`日志内容`='") + e.content +
           QStringLiteral("',`是否提醒`='") + e.remind + QStringLiteral("',`是否关注`='") + e.followed +
           QStringLiteral("',`查看密码`='") + password + QStringLiteral("' where `id`='") +
           QString::number(id) + QStringLiteral("' and `职工编号`='") + e.staffNumber + QStringLiteral("'");
}

SqlStatement ScheduleStatements::updateEntry(const EntryValues& values, int id) const {
    // Escaping once for both texts also keeps the trace at ten calls, not twenty.
    const EntryValues e = escaped(values);
    return {.text = updateText(e, id, e.password), .logText = logPrefix + updateText(e, id, QString())};
}
