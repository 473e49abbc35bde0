// hostshared: server time, version check, titles, queries, permissions and
// the host's message box.
#include "HostBaseExtras.h"
#include "HostBoundary.h"
#include "HostDialogs.h"
#include "SqlRunner.h"
#include "VersionCheck.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QRegularExpression>
#include <mysql.h>
#include <optional>

using namespace refhost;

namespace {

constexpr int deadlockRetries = 4;

// False, with a diagnostic, for an empty statement: nothing is sent to the server.
bool statementGiven(const char* fn, const char* statement) {
    if (gbkText(statement).isEmpty()) {
        diagnostic(QStringLiteral("%1: empty statement").arg(QString::fromUtf8(fn)));
        return false;
    }
    return true;
}

// The moment of a fixed server time as "yyyy-MM-dd HH:mm:ss", read as a wall
// clock without any time zone (a moment in a daylight-saving gap stays valid).
std::optional<QByteArray> fixedServerMoment(const QString& text) {
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return std::nullopt;
    const QString datePart = text.left(blank);
    const QString timePart = text.mid(blank + 1).trimmed();
    QDate date;
    for (const char* form : {"yyyy-MM-dd", "yyyy-M-d", "yyyy年M月d日"})
        if (!date.isValid())
            date = QDate::fromString(datePart, QString::fromUtf8(form));
    QTime time;
    for (const char* form : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"})
        if (!time.isValid())
            time = QTime::fromString(timePart, QString::fromLatin1(form));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return (date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
            time.toString(QStringLiteral("HH:mm:ss")))
        .toLatin1();
}

QByteArray serverTime(MYSQL* connection, const char* fn) {
    SqlRunner sql(connection, fn);
    if (!sql.usable())
        return QByteArray();
    const QString fixed = qEnvironmentVariable("REFHOST_SERVER_TIME").trimmed();
    if (!fixed.isEmpty()) {
        const std::optional<QByteArray> moment = fixedServerMoment(fixed);
        if (moment) {
            // NOW() on this connection answers the same moment from here on; the
            // text itself is answered in the form given, as hosts answer several.
            if (sql.execute("SET timestamp = UNIX_TIMESTAMP('" + *moment + "')"))
                return toGbk(fixed);
            return QByteArray();
        }
        diagnostic(
            QStringLiteral("REFHOST_SERVER_TIME \"%1\" is not a date and time such as 2006-12-08 "
                           "08:31:05, 2006-12-8 8:31:05 or 2006年12月8日 08:31; using the server's time")
                .arg(fixed));
    }
    return sql.serverNow().value_or(QByteArray());
}

// An UPDATE or DELETE statement, by its first word.
bool changesRows(const QByteArray& sql) {
    static const QRegularExpression first(QStringLiteral("^\\s*(\\w+)"));
    const QString word = first.match(QString::fromLatin1(sql.left(32))).captured(1);
    return word.compare(QLatin1String("update"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0;
}

// Inside a transaction that is lost (its server went away, or the server rolled
// it back) no further statement runs: alone, on another server or in autocommit,
// it would do what the caller did not mean. False, with a diagnostic, then.
bool transactionStands(const char* fn, std::intptr_t handle, const char* statement) {
    const char* lost = refhost_lost_transaction(handle);
    if (!lost)
        return true;
    diagnostic(
        QStringLiteral("%1: the transaction on this connection is lost (%2); not run: %3")
            .arg(QString::fromUtf8(fn), QString::fromUtf8(lost), fromGbk(statement).simplified().left(200)));
    return false;
}

void noteFailure(std::intptr_t handle, const SqlRunner& sql) {
    if (sql.lastError() != 0 || sql.moved())
        refhost_statement_failed(handle, sql.lastError(), sql.moved() ? 1 : 0,
                                 sql.lastMessage().toUtf8().constData());
}

// headline: what the user is told first; reason: the line below it.
void showRefusal(const QString& headline, const QString& reason) {
    diagnostic(QStringLiteral("version check refused: %1").arg(reason));
    if (headless())
        return;
    ensureApplication();
    // A Qt program without widgets cannot have a window: the refusal stands
    // in the diagnostic alone rather than aborting the caller.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("版本检查"),
                    QStringLiteral("%1\n%2").arg(headline, reason), QMessageBox::Ok);
    // Named, so that a test answering windows from a timer can find it.
    box.setObjectName(QStringLiteral("refhost_version_refusal"));
    box.exec();
}

} // namespace

HOST_EXPORT const char* HOST_CALL 外部接口_取服务器时间(std::intptr_t handle) {
    const char* fn = "外部接口_取服务器时间";
    return answerText(fn, {handleArg(handle)}, serverTime(connectionOf(handle), fn));
}

HOST_EXPORT int HOST_CALL 外部接口_版本需求检查(std::intptr_t handle, const char* requirements) {
    const char* fn = "外部接口_版本需求检查";
    const QString list = fromGbk(requirements);
    int answer = 0;
    if (const auto scripted = scriptedAnswer(fn)) {
        answer = scripted->toInt();
    } else {
        MYSQL* connection = connectionOf(handle);
        SqlRunner sql(connection, fn);
        VersionCheck::Outcome outcome;
        // A query the server refused says nothing about the components.
        QString queryFailure;
        if (!sql.usable()) {
            queryFailure = QStringLiteral("没有数据库连接");
        } else {
            outcome = VersionCheck::check(list, [&](const QString& file) -> std::optional<QString> {
                const auto version =
                    sql.field(toGbk(QStringLiteral("SELECT `版本` FROM `host_component` WHERE `文件名`=")) +
                                  sql.literal(toGbk(file)),
                              toGbk(QStringLiteral("版本")));
                // The error of the statement that failed, as SqlRunner kept it: the
                // connection's own may be cleared since (a readiness check ran).
                if (!version && queryFailure.isEmpty() && sql.lastError() != 0)
                    queryFailure = QStringLiteral("数据库服务器的回答：%1（%2）")
                                       .arg(sql.lastMessage())
                                       .arg(sql.lastError());
                if (!version || version->isEmpty())
                    return std::nullopt;
                return QString::fromLatin1(*version);
            });
        }
        if (!queryFailure.isEmpty()) {
            outcome = {false, queryFailure};
            showRefusal(QStringLiteral("无法检查组件的版本：数据库不能回答查询，模块无法打开。"),
                        queryFailure);
        } else if (!outcome.accepted) {
            showRefusal(QStringLiteral("模块需要的组件版本不满足，无法打开。"), outcome.reason);
        }
        answer = outcome.accepted ? 1 : 0;
    }
    journal(fn, {handleArg(handle), list}, answer);
    return answer;
}

HOST_EXPORT const char* HOST_CALL 外部接口_取主标题(std::intptr_t handle) {
    const char* fn = "外部接口_取主标题";
    SqlRunner sql(connectionOf(handle), fn);
    const QByteArray title =
        sql.field(toGbk(QStringLiteral("SELECT `主标题` FROM `host_title` ORDER BY `id` LIMIT 1")),
                  toGbk(QStringLiteral("主标题")))
            .value_or(QByteArray());
    return answerText(fn, {handleArg(handle)}, title);
}

HOST_EXPORT const char* HOST_CALL 外部接口_取副标题(std::intptr_t handle, const char* menu) {
    const char* fn = "外部接口_取副标题";
    SqlRunner sql(connectionOf(handle), fn);
    QByteArray title;
    if (sql.usable())
        title = sql.field(toGbk(QStringLiteral("SELECT `副标题` FROM `host_menu` WHERE `菜单编号`=")) +
                              sql.literal(gbkText(menu)),
                          toGbk(QStringLiteral("副标题")))
                    .value_or(QByteArray());
    return answerText(fn, {handleArg(handle), fromGbk(menu)}, title);
}

HOST_EXPORT std::intptr_t HOST_CALL 外部接口_多项查询(std::intptr_t handle, const char* statement) {
    const char* fn = "外部接口_多项查询";
    MYSQL_RES* result = nullptr;
    if (statementGiven(fn, statement) && transactionStands(fn, handle, statement)) {
        const SqlRunner sql(connectionOf(handle), fn);
        result = sql.query(gbkText(statement));
        if (!result)
            noteFailure(handle, sql);
    }
    const auto answer = reinterpret_cast<std::intptr_t>(result);
    journal(fn, {handleArg(handle), fromGbk(statement)},
            result ? QVariant::fromValue(qint64(mysql_num_rows(result))) : QVariant(0));
    return answer;
}

HOST_EXPORT const char* HOST_CALL 外部接口_单项查询(std::intptr_t handle, const char* statement,
                                                    const char* field) {
    const char* fn = "外部接口_单项查询";
    QByteArray value;
    if (statementGiven(fn, statement) && transactionStands(fn, handle, statement)) {
        const SqlRunner sql(connectionOf(handle), fn);
        const std::optional<QByteArray> answer = sql.field(gbkText(statement), gbkText(field));
        if (!answer)
            noteFailure(handle, sql);
        value = answer.value_or(QByteArray());
    }
    return answerText(fn, {handleArg(handle), fromGbk(statement), fromGbk(field)}, value);
}

HOST_EXPORT int HOST_CALL 外部接口_执行语句(std::intptr_t handle, const char* statement) {
    const char* fn = "外部接口_执行语句";
    bool done = false;
    if (statementGiven(fn, statement) && transactionStands(fn, handle, statement)) {
        MYSQL* connection = connectionOf(handle);
        // Outside a transaction a statement the cluster refuses for a conflict is
        // sent again; inside one the server rolled the transaction back, and it
        // ends as failed.
        const SqlRunner sql(connection, fn);
        done = sql.execute(gbkText(statement), deadlockRetries);
        if (done)
            refhost_note_statement(handle, statement);
        else
            noteFailure(handle, sql);
        // An update or delete that matched no row did nothing the caller asked
        // for; the connection's error state stays clear, which tells it from a
        // refusal.
        if (done && changesRows(gbkText(statement)) && mysql_affected_rows(connection) == 0) {
            diagnostic(QStringLiteral("%1: no row matched: %2")
                           .arg(QString::fromUtf8(fn), fromGbk(statement).simplified().left(200)));
            done = false;
        }
    }
    journal(fn, {handleArg(handle), fromGbk(statement)}, done ? 1 : 0);
    return done ? 1 : 0;
}

HOST_EXPORT const char* HOST_CALL 外部接口_取权限(std::intptr_t handle, const char* staff, const char* menu) {
    const char* fn = "外部接口_取权限";
    SqlRunner sql(connectionOf(handle), fn);
    QByteArray codes;
    if (sql.usable())
        codes = sql.field(toGbk(QStringLiteral("SELECT `权限` FROM `host_permission` WHERE `职工编号`=")) +
                              sql.literal(gbkText(staff)) + toGbk(QStringLiteral(" AND `菜单编号`=")) +
                              sql.literal(gbkText(menu)),
                          toGbk(QStringLiteral("权限")))
                    .value_or(QByteArray());
    return answerText(fn, {handleArg(handle), fromGbk(staff), fromGbk(menu)}, codes);
}

HOST_EXPORT int HOST_CALL 外部接口_是否有某权限(const char* permissionText, const char* code) {
    static const QRegularExpression separators(QStringLiteral("[,，;；\\s]+"));
    const QString wanted = fromGbk(code);
    const QStringList codes = fromGbk(permissionText).split(separators, Qt::SkipEmptyParts);
    const int granted = !wanted.isEmpty() && codes.contains(wanted) ? 1 : 0;
    journal("外部接口_是否有某权限", {fromGbk(permissionText), wanted}, granted);
    return granted;
}

HOST_EXPORT int HOST_CALL 外部接口_信息框(std::intptr_t handle, const char* messageId,
                                          const char* extraText) {
    const QString id = fromGbk(messageId);
    const QString extra = fromGbk(extraText);
    const int answer = dialogs::messageBox(id, extra);
    if (!catalogueEntry(id))
        diagnostic(QStringLiteral("外部接口_信息框: unknown message id %1").arg(id));
    journal("外部接口_信息框", {handleArg(handle), id, extra}, answer);
    return answer;
}
