// The total of the search a connection last counted, kept for its page moves.
// Counting a search reads all of its rows, a page only twenty: a page move that
// counted again cost as much as the whole search. A kept total serves the page
// moves of the same query under the same scheme on the same connection while
// no write went through that connection and it is younger than maxAge; the first
// page counts anew, so a load and the first-page button always see the table as
// it is. The count right after a fill takes the fill's total once, so the row
// label and the page count come from one reading of the table.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <optional>

typedef struct st_mysql MYSQL;

namespace refhost {

class KeptTotals {
public:
    // Long enough for a user's run of page moves, short enough that rows other
    // connections add show up in the page count soon after.
    static constexpr qint64 maxAgeMs = 3000;

    // What a total is kept for: the caller's query under one scheme (number and
    // condition), on one connection's server session at its count of writes.
    struct Search {
        MYSQL* connection = nullptr;
        QByteArray query;
        QByteArray scheme;
        QByteArray condition;
        unsigned long session = 0;
        unsigned long long writes = 0;
        bool operator==(const Search&) const = default;
    };

    static KeptTotals& instance();

    // A total just counted; it replaces what the connection kept.
    void keep(const Search& search, int total);
    // A page was filled from the kept total: the count that follows may take it.
    void filled(const Search& search);
    // Forgets what the connection kept (a refused fill).
    void forget(MYSQL* connection);
    // The kept total for a page move of the search, while it is young enough.
    std::optional<int> forPageMove(const Search& search);
    // The kept total once, for the count right after a fill of the same search.
    std::optional<int> takeAfterFill(const Search& search);

private:
    struct Kept {
        Search search;
        int total = 0;
        QElapsedTimer counted;
        bool justFilled = false;
    };
    QMutex mutex_;
    QHash<MYSQL*, Kept> kept_;
};

} // namespace refhost
