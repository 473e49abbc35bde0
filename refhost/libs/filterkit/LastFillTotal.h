// The total a list fill counted, kept for the count that follows it. The pager
// asks for the page and then for the row count of the same query under the same
// scheme; counting a search twice doubled its server time. The count right after
// a fill takes the fill's total once, so the row label and the page count come
// from one reading of the table; any later count reads the table anew.
#pragma once

#include <QByteArray>
#include <QMutex>
#include <optional>

typedef struct st_mysql MYSQL;

namespace refhost {

class LastFillTotal {
public:
    static LastFillTotal& instance();

    // What a fill on the connection counted for that query and scheme condition.
    void keep(MYSQL* connection, const QByteArray& query, const QByteArray& scheme,
              const QByteArray& condition, int total);
    // Forgets what a fill on the connection kept (a failed fill, a count of its own).
    void forget(MYSQL* connection);
    // The kept total when the last fill on the connection was of the same query and
    // scheme; it is handed out once.
    std::optional<int> take(MYSQL* connection, const QByteArray& query, const QByteArray& scheme,
                            const QByteArray& condition);

private:
    struct Fill {
        MYSQL* connection = nullptr;
        QByteArray query;
        QByteArray scheme;
        QByteArray condition;
        int total = 0;
    };
    QMutex mutex_;
    std::optional<Fill> last_;
};

} // namespace refhost
