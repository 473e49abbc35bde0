/*
 * Sets up a database from the statements in schema.sql and answers questions about what it already
 * holds. load() runs the whole schema and undoes its tables on failure, while ensureObjects()
 * picks out single CREATE TABLE statements for tables that are absent. Both get their text from
 * schemaText(), cut it with statements() and send each piece through run(). Apart from
 * createDatabase(), the methods that take a connection work on its current database, so one must
 * be selected first.
 */
#include "SchemaLoader.h"

#include "DemoData.h"
#include "HostCore.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <mysql.h>

namespace refhost {

namespace {

// Sends one statement as GBK bytes, matching the connection's character set. Any result set is
// fetched and freed, because the client library refuses the next command while one is pending. On
// failure error is written without a null check, so callers must pass a valid pointer.
bool run(MYSQL* connection, const QString& sql, QString* error) {
    const QByteArray bytes = toGbk(sql);
    if (mysql_real_query(connection, bytes.constData(), static_cast<unsigned long>(bytes.size())) == 0) {
        if (MYSQL_RES* result = mysql_store_result(connection))
            mysql_free_result(result);
        return true;
    }
    *error = QStringLiteral("%1 in: %2").arg(fromGbk(mysql_error(connection)), sql.simplified().left(120));
    return false;
}

} // namespace

bool SchemaLoader::validDatabaseName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return pattern.match(name).hasMatch();
}

bool SchemaLoader::createDatabase(MYSQL* connection, const QString& name, QString* error) {
    // The name is pasted between backticks below, where a backtick inside it would end the
    // identifier early, so this check has to come first.
    if (!validDatabaseName(name)) {
        *error = QStringLiteral("invalid database name \"%1\" (letters, digits and _ only)").arg(name);
        return false;
    }
    return run(connection,
               QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1` CHARACTER SET gbk COLLATE gbk_chinese_ci")
                   .arg(name),
               error);
}

// Answers false for a failed query too, so false alone does not prove that the table is absent.
// With no database selected, DATABASE() is NULL and the count is 0.
bool SchemaLoader::isInitialised(MYSQL* connection) {
    static const char sql[] = "SELECT COUNT(*) FROM information_schema.tables "
                              "WHERE table_schema = DATABASE() AND table_name = 'zg_rc'";
    if (mysql_query(connection, sql) != 0)
        return false;
    MYSQL_RES* result = mysql_store_result(connection);
    if (!result)
        return false;
    MYSQL_ROW row = mysql_fetch_row(result);
    const bool present = row && row[0] && QByteArray(row[0]) != "0";
    mysql_free_result(result);
    return present;
}

int SchemaLoader::viewPasswordWidth(MYSQL* connection) {
    const QByteArray sql = toGbk(QStringLiteral(
        "SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.columns WHERE table_schema = DATABASE() "
        "AND table_name = 'zg_rc' AND column_name = '查看密码'"));
    if (mysql_real_query(connection, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
        return -1;
    MYSQL_RES* result = mysql_store_result(connection);
    if (!result)
        return -1;
    MYSQL_ROW row = mysql_fetch_row(result);
    bool read = false;
    const qlonglong width = row && row[0] ? QByteArray(row[0]).toLongLong(&read) : -1;
    mysql_free_result(result);
    // Text that is not a number, a NULL, or a width beyond the range of int becomes -1 instead of
    // a wrapped value.
    return read && width <= std::numeric_limits<int>::max() ? static_cast<int>(width) : -1;
}

// Works line by line, so a ";" in mid-line does not split, and neither does one followed by a
// trailing comment. For example, the lines "CREATE TABLE `a` (", "-- key", "id INT", ");" give one
// statement of three lines without its final ";". Last text without a ";" still counts as a
// statement.
QStringList SchemaLoader::statements(const QString& schemaText) {
    QStringList statements;
    QString current;
    for (const QString& line : schemaText.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        current += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            current = current.trimmed();
            current.chop(1);
            statements.append(current);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

QString SchemaLoader::schemaText(QString* error) {
    QFile file(shareDirectory() + QStringLiteral("/schema.sql"));
    if (file.open(QIODevice::ReadOnly))
        return QString::fromUtf8(file.readAll());
    *error = QStringLiteral("schema.sql not found in %1").arg(shareDirectory());
    return QString();
}

bool SchemaLoader::ensureObjects(MYSQL* connection, const QStringList& names, QString* error) {
    // Only what is missing is created: a user who may only read and write the
    // tables runs this too, and CREATE needs its privilege even when nothing is made.
    static const char present[] =
        "SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE()";
    if (mysql_query(connection, present) != 0) {
        *error = fromGbk(mysql_error(connection));
        return false;
    }
    // Starts from all the wanted names and strikes out those the server lists; what is left needs
    // creating.
    QStringList missing = names;
    if (MYSQL_RES* result = mysql_store_result(connection)) {
        while (MYSQL_ROW row = mysql_fetch_row(result))
            missing.removeAll(QString::fromUtf8(row[0]));
        mysql_free_result(result);
    }
    if (missing.isEmpty())
        return true;
    const QString text = schemaText(error);
    if (text.isEmpty())
        return false;
    // Case-sensitive and anchored at the start, so a match guarantees that the statement begins
    // with exactly the twelve characters skipped by the insert below.
    static const QRegularExpression create(QStringLiteral("^CREATE TABLE `([^`]+)`"));
    const QStringList all = statements(text);
    // Tables made in earlier rounds stay when a later one fails; another call then finds them
    // present and goes on with the rest.
    for (const QString& name : missing) {
        const auto found = std::find_if(all.begin(), all.end(), [&](const QString& statement) {
            return create.match(statement).captured(1) == name;
        });
        if (found == all.end()) {
            *error = QStringLiteral("schema.sql has no table %1").arg(name);
            return false;
        }
        QString statement = *found;
        // Gives "CREATE TABLE IF NOT EXISTS `name` ...", so a table that another client makes
        // after the listing above does not turn into an error.
        statement.insert(QLatin1String("CREATE TABLE").size(), QStringLiteral(" IF NOT EXISTS"));
        if (!run(connection, statement, error))
            return false;
    }
    return true;
}

bool SchemaLoader::load(MYSQL* connection, bool withDemoData, QString* error) {
    const QString text = schemaText(error);
    if (text.isEmpty())
        return false;
    static const QRegularExpression createTable(QStringLiteral("^CREATE TABLE `([^`]+)`"),
                                                QRegularExpression::CaseInsensitiveOption);
    // MySQL commits each CREATE TABLE at once, so a transaction could not take it back; this list
    // is what the cleanup uses. A plain CREATE TABLE fails on an existing table, so a name gets
    // here only if this call made the table.
    QStringList created;
    bool ok = true;
    for (const QString& statement : statements(text)) {
        if (!run(connection, statement, error)) {
            ok = false;
            break;
        }
        // Prepending gives newest first: tables a, b, c are dropped as c, b, a, so a table goes
        // before the earlier ones it may refer to.
        if (const auto match = createTable.match(statement); match.hasMatch())
            created.prepend(match.captured(1));
    }
    if (ok && withDemoData)
        ok = DemoData::insert(connection, error);
    if (!ok) {
        // Errors from the drops go here, so the caller's error keeps the reason for the first
        // failure.
        QString ignored;
        for (const QString& table : created)
            run(connection, QStringLiteral("DROP TABLE IF EXISTS `%1`").arg(table), &ignored);
    }
    return ok;
}

} // namespace refhost
