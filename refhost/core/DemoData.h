// A realistic data set for the demo: staff, a month of entries around the
// server's today for two of them, permissions, configuration and schemes.
#pragma once

#include <QDateTime>
#include <QString>

typedef struct st_mysql MYSQL;

namespace refhost {

class DemoData {
public:
    // Inserts everything in one transaction, dated around the server's NOW()
    // (REFHOST_SERVER_TIME when set). The view password of the protected
    // entry is kViewPassword.
    static bool insert(MYSQL* connection, QString* error);
    static constexpr const char* kViewPassword = "123456";

    // Stored date form: 2007年1月5日.
    static QString dateKey(const QDate& date);
};

} // namespace refhost
