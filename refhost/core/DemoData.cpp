/*
 * Fills the demo database with staff, permissions, configuration, filter schemes and diary entries
 * in a single transaction. The insert step reads the server's time first, because each entry is
 * dated relative to it, then gathers all INSERT statements in memory, and only then opens the
 * transaction and runs them in order. Two generators supply the entries: one spreads them over
 * fifteen days either side of today, the other builds today's around the current time. A running
 * counter drives the choices, so the same day and seed give the same entries. Failures before the
 * transaction leave the tables untouched.
 */
#include "DemoData.h"

#include "HostCore.h"
#include "SqlRunner.h"

#include <QList>
#include <cstring>
#include <mysql.h>
#include <sodium.h>

namespace refhost {

namespace {

// One diary row in plain C++ types. Kind, date and the two flags become stored text only when the
// INSERT is built, so the code that makes or alters entries compares real dates and never parses
// the stored form.
struct Entry {
    QString staff;
    QDate date;
    QString start;
    QString end;
    int kind = 0; // 0 work, 1 personal
    QString title;
    QString content;
    bool remind = false;
    bool followed = false;
    QString password; // stored form
};

// Turns minutes since midnight into a zero-padded time: 510 gives 510 / 60 = 8 and 510 % 60 = 30,
// so "08:30". Nothing wraps at 24 hours, so callers must keep the value between 0 and 1439.
QString clock(int minutes) {
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// The flag columns hold these words as text, not 0 or 1.
QString truth(bool value) {
    return value ? QStringLiteral("真") : QStringLiteral("假");
}

// A fixed time from the environment makes the data set repeatable. A value that does not parse is
// passed over and the server is asked instead. When the query gives nothing, the empty text parses
// to an invalid QDateTime, which the caller must test for.
QDateTime serverNow(MYSQL* connection) {
    const QString fixed = qEnvironmentVariable("REFHOST_SERVER_TIME");
    if (!fixed.isEmpty()) {
        const QDateTime moment = QDateTime::fromString(fixed, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (moment.isValid())
            return moment;
    }
    // The server formats the time itself, so the text has exactly the pattern parsed below and is
    // plain ASCII.
    const auto text =
        SqlRunner(connection, "demo data").field("SELECT DATE_FORMAT(NOW(), '%Y-%m-%d %H:%i:%s') AS t", "t");
    return QDateTime::fromString(QString::fromLatin1(text.value_or(QByteArray())),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Returns the libsodium password hash as text, or an empty string on failure. The salt and cost
// settings are inside the text, so it is all that a later check needs, and two calls with the same
// password give different texts.
QString hashed(const char* password) {
    if (sodium_init() < 0)
        return QString();
    // The library writes a terminated ASCII string that fits this size. The call can fail when the
    // memory it needs for hashing cannot be had.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password, std::strlen(password), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(out);
}

// A month of entries for one person, one or two every working day, from the
// fixed lists below in turn.
QList<Entry> monthOf(const QString& staff, const QDate& today, int seed) {
    static const QStringList work{QStringLiteral("部门例会"),           QStringLiteral("季度预算评审"),
                                  QStringLiteral("客户回访：华信科技"), QStringLiteral("项目进度汇报"),
                                  QStringLiteral("采购合同审核"),       QStringLiteral("培训：公文写作规范"),
                                  QStringLiteral("供应商洽谈"),         QStringLiteral("月度工作总结"),
                                  QStringLiteral("安全生产检查"),       QStringLiteral("招聘面试（两人）"),
                                  QStringLiteral("年度考核材料整理"),   QStringLiteral("信息系统升级协调会")};
    static const QStringList workText{QStringLiteral("三楼第二会议室，带上周工作计划。"),
                                      QStringLiteral("与财务部核对各项目支出，准备说明材料。"),
                                      QStringLiteral("了解系统使用情况，记录改进意见。"),
                                      QStringLiteral("向分管领导汇报进度和存在的问题。"),
                                      QStringLiteral("重点看付款条件和违约条款。\r\n审核后交法务部。"),
                                      QStringLiteral("人事部组织，全天。"),
                                      QStringLiteral("比较三家报价，下午前给出意见。"),
                                      QStringLiteral("汇总本部门本月完成情况。")};
    static const QStringList personal{QStringLiteral("体检预约"), QStringLiteral("孩子家长会"),
                                      QStringLiteral("健身"),     QStringLiteral("去银行办理业务"),
                                      QStringLiteral("朋友聚餐"), QStringLiteral("车辆年检")};
    // Start times in minutes since midnight. The latest possible end is 15:30 plus 120 for a
    // second entry plus 120 for the longest span, which is 19:30, so no entry runs past midnight.
    static const QList<int> starts{8 * 60 + 30, 9 * 60, 10 * 60, 14 * 60, 15 * 60 + 30};

    QList<Entry> entries;
    // This counter picks the texts, times and flags, each with its own modulus, so the
    // combinations shift from entry to entry. It runs on across days; another seed starts a person
    // at another place in the lists.
    int n = seed;
    for (int offset = -15; offset <= 15; ++offset) {
        const QDate date = today.addDays(offset);
        if (offset == 0)
            continue; // today's entries are made to suit the time of day
        const bool weekend = date.dayOfWeek() >= 6;
        // Two of three counter values leave a weekend day empty. The counter must still advance
        // here, or every later weekend day reached with the same value would be skipped as well.
        if (weekend && n % 3 != 0) {
            ++n;
            continue;
        }
        // Fixed before the inner loop, which moves the counter on. On a working day an even value
        // gives one entry and an odd value two.
        const int count = weekend ? 1 : 1 + (n % 2);
        for (int i = 0; i < count; ++i, ++n) {
            Entry e;
            e.staff = staff;
            e.date = date;
            // A second entry on the same day is moved two hours on. With n = 1 the first runs
            // 09:00 to 10:30; the second has n = 2 and starts at 10:00 plus 120 minutes, so it
            // runs 12:00 to 14:00.
            const int start = starts[n % starts.size()] + i * 120;
            e.start = clock(start);
            e.end = clock(start + 60 + (n % 3) * 30);
            // Weekend entries are all personal; on working days one counter value in five is. The
            // kind must be set before the title and content, which are chosen by it.
            e.kind = weekend || n % 5 == 4 ? 1 : 0;
            e.title = e.kind == 1 ? personal[n % personal.size()] : work[n % work.size()];
            e.content = e.kind == 1 ? QStringLiteral("个人安排。") : workText[n % workText.size()];
            // Past entries get no reminder.
            e.remind = offset > 0 && n % 2 == 0;
            e.followed = n % 4 == 1;
            entries.append(e);
        }
    }
    return entries;
}

// Today: one due entry whose span holds the current time of day (the reminder
// demo), one later in the day, one without reminder.
QList<Entry> todayOf(const QString& staff, const QDateTime& now, bool first) {
    const int minute = now.time().hour() * 60 + now.time().minute();
    // The start is 45 minutes back, not before midnight, then rounded down to five minutes by the
    // integer division. At 10:07 the minute is 607, so 562 becomes 560, or 09:20, and the end is
    // 667, or 11:07.
    const int from = qMax(0, minute - 45) / 5 * 5;
    const int to = qMin(23 * 60 + 59, minute + 60);
    QList<Entry> entries;
    Entry due;
    due.staff = staff;
    due.date = now.date();
    due.start = clock(from);
    due.end = clock(to);
    due.title = first ? QStringLiteral("与王经理电话沟通合同细节") : QStringLiteral("报销单据提交财务");
    due.content = first ? QStringLiteral("确认交货期和付款节点，记录对方意见。")
                        : QStringLiteral("本月差旅票据共七张。");
    due.remind = true;
    due.followed = true;
    entries.append(due);

    // Copies the due entry, so staff, date and the reminder flag carry over. The limits keep it on
    // today's date with its start before its end: for 10:07 it runs 11:37 to 12:37.
    Entry later = due;
    later.start = clock(qMin(23 * 60, to + 30));
    later.end = clock(qMin(23 * 60 + 59, to + 90));
    later.title = first ? QStringLiteral("起草下周工作安排") : QStringLiteral("接孩子放学");
    later.content = first ? QStringLiteral("发给部门各位同事。") : QStringLiteral("学校南门。");
    later.kind = first ? 0 : 1;
    later.followed = false;
    entries.append(later);

    // Also a copy of the due entry, so its kind stays 0 for both people. At 10:07 it runs 07:20 to
    // 08:20.
    Entry quiet = due;
    quiet.start = clock(qMax(0, from - 120));
    quiet.end = clock(qMax(0, from - 60));
    quiet.title = first ? QStringLiteral("阅读行业简报") : QStringLiteral("整理档案柜");
    quiet.content = QStringLiteral("无");
    quiet.remind = false;
    quiet.followed = false;
    entries.append(quiet);
    return entries;
}

} // namespace

// Month and day have no leading zeros. The scheme for this month's work matches the same form with
// year() and month() in SQL, so both must change together or that scheme finds nothing.
QString DemoData::dateKey(const QDate& date) {
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

bool DemoData::insert(MYSQL* connection, QString* error) {
    const QDateTime now = serverNow(connection);
    if (!now.isValid()) {
        *error = QStringLiteral("cannot read the server time");
        return false;
    }
    SqlRunner sql(connection, "demo data");
    // Values are turned into GBK before they are made into SQL literals, to match the character
    // set of the connection.
    auto lit = [&](const QString& text) { return sql.literal(toGbk(text)); };
    QList<QByteArray> statements;
    // Only collects the statement. Values are joined as they stand, so each must already be a
    // complete SQL literal, in the order of the columns; column names are GBK bytes without
    // back-quotes, which are added here.
    auto insertRow = [&](const char* table, const QList<QByteArray>& columns,
                         const QList<QByteArray>& values) {
        statements.append(QByteArray("INSERT INTO `") + table + "` (`" + columns.join("`,`") + "`) VALUES (" +
                          values.join(",") + ")");
    };

    const QList<QStringList> people{
        {QStringLiteral("1001"), QStringLiteral("张伟"), QStringLiteral("综合办公室")},
        {QStringLiteral("1002"), QStringLiteral("李娜"), QStringLiteral("财务部")},
        {QStringLiteral("1003"), QStringLiteral("王芳"), QStringLiteral("人力资源部")},
        {QStringLiteral("1004"), QStringLiteral("刘洋"), QStringLiteral("市场部")},
        {QStringLiteral("1005"), QStringLiteral("陈静"), QStringLiteral("技术部")}};
    for (const QStringList& p : people)
        insertRow(
            "personnel_file",
            {toGbk(QStringLiteral("员工编号")), toGbk(QStringLiteral("姓名")), toGbk(QStringLiteral("部门"))},
            {lit(p[0]), lit(p[1]), lit(p[2])});

    // Rights are one comma-separated text per person and menu. Staff 1004 and 1005 get no row
    // here.
    const QList<QStringList> rights{{QStringLiteral("1001"), QStringLiteral("01,03,04,05")},
                                    {QStringLiteral("1002"), QStringLiteral("01,03,05")},
                                    {QStringLiteral("1003"), QStringLiteral("01")}};
    for (const QStringList& r : rights)
        insertRow("host_permission",
                  {toGbk(QStringLiteral("职工编号")), toGbk(QStringLiteral("菜单编号")),
                   toGbk(QStringLiteral("权限"))},
                  {lit(r[0]), lit(QStringLiteral("008")), lit(r[1])});

    const QList<QStringList> config{{QStringLiteral("界面图片是否存在"), QStringLiteral("1")},
                                    {QStringLiteral("界面图片存在高度"), QStringLiteral("60")},
                                    {QStringLiteral("工具条列表方式"), QStringLiteral("1")},
                                    {QStringLiteral("工具条是否存在"), QStringLiteral("1")},
                                    {QStringLiteral("工具条高度"), QStringLiteral("55")},
                                    {QStringLiteral("查询分组框是否存在"), QStringLiteral("1")},
                                    {QStringLiteral("每页行数"), QStringLiteral("20")}};
    for (const QStringList& c : config)
        insertRow("host_config",
                  {toGbk(QStringLiteral("模块编号")), toGbk(QStringLiteral("配置项")),
                   toGbk(QStringLiteral("配置值"))},
                  {lit(QStringLiteral("009")), lit(c[0]), lit(c[1])});

    for (const QString& staff : {QStringLiteral("1001"), QStringLiteral("1002")}) {
        // Each scheme is number, name, condition and default flag. The condition is stored as SQL
        // text, so its own quotes have to survive inside the outer literal, and curdate() is
        // worked out when the scheme is used, not now.
        const QList<QStringList> schemes{
            {staff + QStringLiteral("-01"), QStringLiteral("我的日程"),
             QStringLiteral("`职工编号`='%1'").arg(staff), QStringLiteral("1")},
            {staff + QStringLiteral("-02"), QStringLiteral("本月工作事务"),
             QStringLiteral("`职工编号`='%1' and `事务类型`='0' and `日志日期` like "
                            "concat(year(curdate()),'年',month(curdate()),'月%')")
                 .arg(staff),
             QStringLiteral("0")}};
        for (const QStringList& s : schemes)
            insertRow("host_filter_scheme",
                      {toGbk(QStringLiteral("所有者")), toGbk(QStringLiteral("职工编号")),
                       toGbk(QStringLiteral("方案编号")), toGbk(QStringLiteral("方案名称")),
                       toGbk(QStringLiteral("条件")), toGbk(QStringLiteral("是否默认"))},
                      {lit(QStringLiteral("008_001")), lit(staff), lit(s[0]), lit(s[1]), lit(s[2]),
                       s[3].toLatin1()});
    }

    // The order matters below: a person's month comes before that person's today, and the month is
    // in date order.
    QList<Entry> entries =
        monthOf(QStringLiteral("1001"), now.date(), 0) + todayOf(QStringLiteral("1001"), now, true) +
        monthOf(QStringLiteral("1002"), now.date(), 7) + todayOf(QStringLiteral("1002"), now, false);
    // One entry of the first person behind a view password, one without a title.
    const QString password = hashed(kViewPassword);
    if (password.isEmpty()) {
        *error = QStringLiteral("cannot hash the demo view password");
        return false;
    }
    // The month's entries come in date order: protect the last one before
    // yesterday, leave the first one after tomorrow without a title.
    Entry* secret = nullptr;
    // Both pointers refer into the list, so nothing may be added to or removed from it until they
    // have been used.
    Entry* untitled = nullptr;
    for (Entry& e : entries) {
        if (e.staff != QLatin1String("1001"))
            continue;
        // Overwritten by each match, so the last one stays; the test for the untitled entry keeps
        // the first instead. Weekend gaps can push either choice further from today.
        if (e.date < now.date().addDays(-1))
            secret = &e;
        if (!untitled && e.date > now.date().addDays(1))
            untitled = &e;
    }
    if (secret) {
        secret->title = QStringLiteral("年终奖金分配方案（保密）");
        secret->content = QStringLiteral("初稿已发人事部，待总经理审定。");
        secret->password = password;
    }
    if (untitled) {
        untitled->title.clear();
        untitled->content = QStringLiteral("（标题未填）记得带上会议纪要。");
    }
    // The values in the loop below follow this order one for one.
    const QList<QByteArray> columns{toGbk(QStringLiteral("职工编号")), toGbk(QStringLiteral("日志日期")),
                                    toGbk(QStringLiteral("开始时间")), toGbk(QStringLiteral("结束时间")),
                                    toGbk(QStringLiteral("事务类型")), toGbk(QStringLiteral("日志标题")),
                                    toGbk(QStringLiteral("日志内容")), toGbk(QStringLiteral("是否提醒")),
                                    toGbk(QStringLiteral("是否关注")), toGbk(QStringLiteral("查看密码"))};
    for (const Entry& e : entries)
        insertRow("zg_rc", columns,
                  {lit(e.staff), lit(dateKey(e.date)), lit(e.start), lit(e.end), lit(QString::number(e.kind)),
                   lit(e.title), lit(e.content), lit(truth(e.remind)), lit(truth(e.followed)),
                   lit(e.password)});

    // No INSERT has been sent before this point. From here on a failed statement rolls back the
    // ones before it.
    if (!sql.execute("START TRANSACTION")) {
        *error = QStringLiteral("cannot start a transaction");
        return false;
    }
    for (const QByteArray& statement : statements) {
        if (!sql.execute(statement)) {
            sql.execute("ROLLBACK");
            *error = QStringLiteral("demo data: %1").arg(fromGbk(mysql_error(connection)));
            return false;
        }
    }
    return sql.execute("COMMIT");
}

} // namespace refhost
