// A caller's query under one of the host's filter schemes. The caller's
// query is used whole as a subquery that picks zg_rc rows by id, and the
// scheme's condition (the host's own data) is applied outside it, so neither
// can change the other's meaning. A query of every row is left out, as it
// picks nothing (see EveryRowQuery).
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

#include "SqlRunner.h"

namespace refhost {

class SchemeQuery {
public:
    struct Scheme {
        QByteArray number;
        QByteArray name;
        QByteArray condition; // empty: no condition
        bool isDefault = false;
    };

    SchemeQuery(const SqlRunner& sql, const QByteArray& callerQuery);

    // The scheme of that number; nullopt (one stderr line) when there is none
    // or it cannot be read.
    static std::optional<Scheme> find(const SqlRunner& sql, const QByteArray& number);
    static std::optional<QList<Scheme>> schemesOf(const SqlRunner& sql, const QByteArray& owner,
                                                  const QByteArray& staff);

    // Rows of the caller's query under the scheme; nullopt on failure.
    std::optional<int> count(const Scheme& scheme) const;
    // One page of zg_rc rows (columns: id, then the fields named), by id, of a
    // result of total rows; a page past the middle is read from the end.
    std::optional<QList<QList<QByteArray>>> page(const Scheme& scheme, const QStringList& fields,
                                                 int pageSize, int pageNumber, int total) const;

private:
    QByteArray from(const Scheme& scheme) const;
    const SqlRunner& sql_;
    QByteArray callerQuery_;
};

} // namespace refhost
