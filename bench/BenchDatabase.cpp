/*
 * Fills a MySQL server with generated schedule rows and sets up the database that a bench run
 * works on. prepare() drives it: rows are generated only when asked for or when the stored version
 * does not match, then copied into a run database made from scratch, and last the server flushes
 * its pages. All steps share the connection server_, and a false return stops the steps after it.
 */
#include "BenchDatabase.h"

#include "EntryGenerator.h"
#include "HostCore.h"
#include "SchemaLoader.h"

#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <mysql.h>

namespace {

// Stays from run to run, as only generate() drops it. It must differ from runDatabase, which
// createRunDatabase() drops each time.
const char* rowsDatabase = "schedule_bench_rows";
// Raise it when the generator changes, so old rows are made anew.
const char* generatorVersion = "3";
constexpr int colleagues = 100;
constexpr int rowsPerInsert = 1000;

// Shared by the insert and the copy; the order must match the values that take() writes in
// generate().
const QString columns = QStringLiteral("`职工编号`,`日志日期`,`开始时间`,`结束时间`,`事务类型`,`日志标题`,"
                                       "`日志内容`,`是否提醒`,`是否关注`");

} // namespace

bool BenchDatabase::run(const QString& sql, QString* error) {
    const QByteArray bytes = refhost::toGbk(sql);
    if (mysql_real_query(server_, bytes.constData(), static_cast<unsigned long>(bytes.size())) != 0) {
        *error = QString::fromUtf8(mysql_error(server_)) + QStringLiteral("\n  in: ") + sql.left(300);
        return false;
    }
    // A result left unread would make the next command on this connection fail as out of sync.
    // ANALYZE TABLE returns rows, for example; after an INSERT the pointer is null.
    if (MYSQL_RES* r = mysql_store_result(server_))
        mysql_free_result(r);
    return true;
}

bool BenchDatabase::generated() {
    const QByteArray sql = QByteArray("SELECT version FROM `") + rowsDatabase + "`.generation";
    if (mysql_query(server_, sql.constData()) != 0)
        return false;
    MYSQL_RES* r = mysql_store_result(server_);
    if (!r)
        return false;
    MYSQL_ROW row = mysql_fetch_row(r);
    const bool same = row && row[0] && QByteArray(row[0]) == generatorVersion;
    mysql_free_result(r);
    return same;
}

// Drops the old rows first and writes the version last, so a generation broken off midway leaves
// no version and generated() answers false next time.
bool BenchDatabase::generate(QString* error) {
    QElapsedTimer clock;
    clock.start();
    const QString db = QString::fromLatin1(rowsDatabase);
    if (!run(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db), error) ||
        !run(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET gbk").arg(db), error) ||
        !run(QStringLiteral(
                 "CREATE TABLE `%1`.generated_rows (`id` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,"
                 "`职工编号` VARCHAR(20),`日志日期` VARCHAR(20),`开始时间` VARCHAR(10),"
                 "`结束时间` VARCHAR(10),`事务类型` VARCHAR(4),`日志标题` VARCHAR(100),"
                 "`日志内容` TEXT,`是否提醒` VARCHAR(4),`是否关注` VARCHAR(4),`made` DATE) CHARSET=gbk")
                 .arg(db),
             error))
        return false;

    EntryGenerator generator(QDate::currentDate(), 20261223);
    QString batch;
    int inBatch = 0;
    bool ok = true;
    auto flush = [&] {
        if (inBatch == 0 || !ok)
            return;
        // The batch is added after arg() has run, so its texts are not searched for place markers.
        ok = run(QStringLiteral("INSERT INTO `%1`.generated_rows (%2,`made`) VALUES ").arg(db, columns) +
                     batch,
                 error);
        batch.clear();
        inBatch = 0;
    };
    auto take = [&](const EntryGenerator::Row& r, QDate day) {
        if (!batch.isEmpty())
            batch += QLatin1Char(',');
        // The generator's texts hold no quote and no backslash.
        batch += QStringLiteral("('%1','%2','%3','%4','%5','%6','%7','%8','%9',")
                     .arg(r.staffNumber, r.date, r.start, r.end, r.kind, r.title, r.content, r.remind,
                          r.followed) +
                 QStringLiteral("'%1')").arg(day.toString(Qt::ISODate));
        if (++inBatch == rowsPerInsert)
            flush();
    };

    int users = 0;
    for (int size : userSizes()) {
        generator.generate(staffFor(size), size, take);
        users += size;
    }
    // The measured users take 100 + 10,000 + 100,000 = 110,100 rows, which leaves 889,900, or
    // 8,899 for each colleague. The last colleague also gets any remainder of the division, so the
    // counts asked for still add up to totalRows if the sizes change.
    const int perColleague = (totalRows - users) / colleagues;
    for (int c = 1; c <= colleagues && ok; ++c) {
        const int count =
            c == colleagues ? totalRows - users - perColleague * (colleagues - 1) : perColleague;
        // Gives c001 to c100; the prefix keeps colleague c100 apart from the measured user
        // numbered 100.
        generator.generate(QStringLiteral("c%1").arg(c, 3, 10, QChar('0')), count, take);
    }
    flush();
    ok = ok && run(QStringLiteral("CREATE TABLE `%1`.generation (version VARCHAR(10))").arg(db), error) &&
         run(QStringLiteral("INSERT INTO `%1`.generation VALUES ('%2')")
                 .arg(db, QLatin1String(generatorVersion)),
             error);
    if (ok)
        std::printf("generated %d rows (%d, %d and %d for the measured users) in %.1f s\n", totalRows, 100,
                    10000, 100000, clock.elapsed() / 1000.0);
    return ok;
}

bool BenchDatabase::createRunDatabase(QString* error) {
    QElapsedTimer clock;
    clock.start();
    const QString db = QString::fromLatin1(runDatabase);
    if (!run(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db), error) ||
        !refhost::SchemaLoader::createDatabase(server_, db, error) ||
        !run(QStringLiteral("USE `%1`").arg(db), error) ||
        !refhost::SchemaLoader::load(server_, false, error))
        return false;
    // In the order the entries were made: an office's users side by side, day
    // after day, so that no user's rows sit together in one run of ids.
    if (!run(QStringLiteral("INSERT INTO zg_rc (%1) SELECT %1 FROM `%2`.generated_rows ORDER BY `made`, `id`")
                 .arg(columns, QString::fromLatin1(rowsDatabase)),
             error))
        return false;
    // The staff number fills every %1, so size 100 gives the name 用户100 and the scheme 100-01. The
    // doubled quotes in the condition are stored as single ones: '100'.
    for (int size : userSizes()) {
        const QString staff = staffFor(size);
        if (!run(QStringLiteral("INSERT INTO personnel_file (`员工编号`,`姓名`) VALUES ('%1','用户%1')")
                     .arg(staff),
                 error) ||
            !run(QStringLiteral("INSERT INTO host_permission (`职工编号`,`菜单编号`,`权限`) "
                                "VALUES ('%1','008','01,03,04,05')")
                     .arg(staff),
                 error) ||
            // The default scheme a user keeps: his own entries.
            !run(QStringLiteral(
                     "INSERT INTO host_filter_scheme (`所有者`,`职工编号`,`方案编号`,`方案名称`,`条件`,"
                     "`是否默认`) VALUES ('008_001','%1','%1-01','我的日程','`职工编号`=''%1''',1)")
                     .arg(staff),
                 error))
            return false;
    }
    // ANALYZE TABLE comes after the bulk copy, so that the optimizer plans with statistics of the
    // filled table.
    if (!run(QStringLiteral(
                 "INSERT INTO host_config (`模块编号`,`配置项`,`配置值`) VALUES ('009','每页行数','20')"),
             error) ||
        !run(QStringLiteral("ANALYZE TABLE zg_rc"), error))
        return false;
    std::printf("copied the rows into %s with the current schema in %.1f s\n", runDatabase,
                clock.elapsed() / 1000.0);
    return true;
}

// The second column of the first row, as SHOW GLOBAL STATUS and SELECT @@x answer.
QByteArray BenchDatabase::value(const char* query) {
    if (mysql_query(server_, query) != 0)
        return {};
    MYSQL_RES* r = mysql_store_result(server_);
    if (!r)
        return {};
    MYSQL_ROW row = mysql_fetch_row(r);
    // Taking the last column suits both forms: SHOW gives name and value, so index 1; SELECT @@x
    // gives one column, so index 0.
    const unsigned column = mysql_num_fields(r) - 1;
    const QByteArray answer = row && row[column] ? QByteArray(row[column]) : QByteArray();
    mysql_free_result(r);
    return answer;
}

// The copy leaves most of the buffer pool dirty; the server writes it out in the
// background for a minute or more, and whatever the bench measured meanwhile would
// carry that work. So the pages are written out first.
bool BenchDatabase::writeOutDirtyPages(QString* error) {
    QElapsedTimer clock;
    clock.start();
    // Read first so that the server-wide setting can be put back; without an old value nothing is
    // changed.
    const QByteArray kept = value("SELECT @@GLOBAL.innodb_max_dirty_pages_pct");
    if (kept.isEmpty() || !run(QStringLiteral("SET GLOBAL innodb_max_dirty_pages_pct = 0"), error))
        return false;
    constexpr int fewPages = 50;
    constexpr qint64 longestWaitMs = 180000;
    int dirty = 0;
    // Asks every 200 ms until at most 50 pages are dirty. After 180 s it goes on without failing,
    // restores the setting all the same, and the printed count shows what was left.
    do {
        dirty = value("SHOW GLOBAL STATUS LIKE 'Innodb_buffer_pool_pages_dirty'").toInt();
        if (dirty > fewPages)
            QThread::msleep(200);
    } while (dirty > fewPages && clock.elapsed() < longestWaitMs);
    if (!run(QStringLiteral("SET GLOBAL innodb_max_dirty_pages_pct = %1").arg(QString::fromLatin1(kept)),
             error))
        return false;
    std::printf("wrote out the server's dirty pages in %.1f s (%d left)\n", clock.elapsed() / 1000.0, dirty);
    return true;
}

bool BenchDatabase::prepare(bool regenerate, QString* error) {
    if ((regenerate || !generated()) && !generate(error))
        return false;
    return createRunDatabase(error) && writeOutDirtyPages(error);
}
