// The fields of one entry as the entry dialog shows them, in their stored text
// forms, read from the current row of a result set by column name.
#pragma once

#include <QString>
#include <optional>

class ResultSet;

struct EntryRow {
    QString date;
    QString start;
    QString end;
    QString kind;
    QString title;
    QString content;
    QString password;
    QString remind;
    QString followed;

    // Nothing when the row lacks one of the fields.
    static std::optional<EntryRow> read(const ResultSet& row);

    bool operator==(const EntryRow&) const = default;
};
