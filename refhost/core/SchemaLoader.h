// Creates the host's tables (schema.sql) and optionally the demo data; shared
// by `schedule-host init-db` and the test databases.
#pragma once

#include <QString>
#include <QStringList>

typedef struct st_mysql MYSQL;

namespace refhost {

class SchemaLoader {
public:
    // Database names the host creates: letters, digits and "_" only.
    static bool validDatabaseName(const QString& name);
    // CREATE DATABASE in gbk on a connection to the server; false on error.
    static bool createDatabase(MYSQL* connection, const QString& name, QString* error);
    // True when the connection's current database already holds zg_rc.
    static bool isInitialised(MYSQL* connection);
    // The module stores a view password as an Argon2id string of this many
    // characters; a narrower `查看密码` refuses the first protected entry.
    static constexpr int viewPasswordHashLength = 97;
    // Characters `查看密码` of the current database's zg_rc holds; -1 when it
    // cannot be read (no such column, or the query failed).
    static int viewPasswordWidth(MYSQL* connection);
    // Runs schema.sql (and the demo data) on the current database. On failure
    // the tables made so far are dropped again and error says why.
    static bool load(MYSQL* connection, bool withDemoData, QString* error);
    // Creates the named tables of schema.sql on the current database where
    // they are not there yet: tables added to the schema after the database
    // was set up.
    static bool ensureObjects(MYSQL* connection, const QStringList& names, QString* error);
    // Statements of a schema text: split at ";" ending a line, comments dropped.
    static QStringList statements(const QString& schemaText);

private:
    static QString schemaText(QString* error);
};

} // namespace refhost
