/*
 * Fills an entry from nine named columns of the current row, all or nothing.
 */
#include "data/EntryRow.h"

#include "data/EntryColumns.h"
#include "data/ResultSet.h"

std::optional<EntryRow> EntryRow::read(const ResultSet& row) {
    EntryRow entry;
    // The pairs hold references, so reading a value writes straight into entry.
    const std::pair<const QString&, QString&> fields[] = {
        {EntryColumns::date, entry.date},         {EntryColumns::start, entry.start},
        {EntryColumns::end, entry.end},           {EntryColumns::kind, entry.kind},
        {EntryColumns::title, entry.title},       {EntryColumns::content, entry.content},
        {EntryColumns::password, entry.password}, {EntryColumns::remind, entry.remind},
        {EntryColumns::followed, entry.followed},
    };
    // The first field that cannot be read ends the loop, and the partly filled entry is dropped.
    for (const auto& [column, value] : fields)
        if (!row.text(column, value))
            return std::nullopt;
    return entry;
}
