#include "FeedFixture.h"

#include "HostCore.h"
#include "SqlRunner.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <mysql.h>

FeedFixture::FeedFixture() {
    if (db_.ok() && !db_.exec(QStringLiteral("INSERT INTO personnel_file (`员工编号`, `姓名`) VALUES "
                                             "('1001', '张伟'), ('1002', '李娜')")))
        ADD_FAILURE() << "cannot add the staff members";
}

int FeedFixture::insert(const FeedRow& row) {
    const refhost::SqlRunner sql(db_.connection(), "feed test");
    QByteArray values;
    // The order must match the column list of the statement below; the values are joined by
    // position alone.
    for (const QString& value : {row.staff, row.date, row.start, row.end, row.kind, row.title, row.content,
                                 row.remind, row.password})
        values += (values.isEmpty() ? "" : ",") + sql.literal(refhost::toGbk(value));
    const QByteArray statement =
        refhost::toGbk(
            QStringLiteral("INSERT INTO zg_rc (`职工编号`,`日志日期`,`开始时间`,`结束时间`,`事务类型`,"
                           "`日志标题`,`日志内容`,`是否提醒`,`查看密码`) VALUES (")) +
        values + ')';
    if (!sql.execute(statement)) {
        ADD_FAILURE() << "cannot insert " << row.title.left(40).toStdString();
        return 0;
    }
    // Belongs to the last insert on this connection, so it is read before any other statement
    // runs.
    return static_cast<int>(mysql_insert_id(db_.connection()));
}

QStringList FeedFixture::options() const {
    return {QStringLiteral("--database"), db_.name()};
}

ProcessRun FeedFixture::launch(const QStringList& arguments) const {
    return ProcessRunner::run(QStringLiteral(SCHEDULE_HOST_PROGRAM), options() + arguments);
}

QString FeedFixture::issueToken(const QString& staff) const {
    const ProcessRun run = launch({QStringLiteral("feed-token"), QStringLiteral("--staff"), staff});
    // Anchored at the end of the trimmed output, so a longer or shorter token does not match.
    static const QRegularExpression url(QStringLiteral("/feed/([A-Za-z0-9_-]{43})\\.ics$"));
    const auto match = url.match(QString::fromUtf8(run.out).trimmed());
    if (run.exitCode != 0 || !match.hasMatch()) {
        ADD_FAILURE() << "feed-token: " << run.out.toStdString() << run.err.toStdString();
        return QString();
    }
    return match.captured(1);
}
