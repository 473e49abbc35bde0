// ResultSet's field reader on any result the host could hand over: column
// names and values of any bytes (GBK or not, NULL, empty), read by name as text
// and as int32, row by row and by seeking. The result is laid out as the client
// library lays out a stored one: each row's values one after another, each
// ended by NUL, with one pointer more marking the end, so the library's own
// functions (fetch, lengths, seek, free) run on it unchanged.
#include "data/ResultSet.h"

#include <QList>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mysql.h>
#include <vector>

namespace {

// The input: byte 0 the column count (1..8), then fields separated by 0x01; a
// field 0x02 alone is NULL. The first count fields are the column names, the
// rest the values of the rows, row by row.
struct Parsed {
    QList<QByteArray> names;
    std::vector<std::vector<std::pair<bool, QByteArray>>> rows; // (is NULL, bytes)
};

Parsed parse(const std::uint8_t* data, std::size_t size) {
    Parsed parsed;
    const unsigned columns = 1 + data[0] % 8;
    const QList<QByteArray> fields =
        QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)).split('\x01');
    qsizetype i = 0;
    for (; i < fields.size() && parsed.names.size() < static_cast<qsizetype>(columns); ++i)
        parsed.names.append(fields[i]);
    while (parsed.names.size() < static_cast<qsizetype>(columns))
        parsed.names.append(QByteArray("c") + QByteArray::number(parsed.names.size()));
    while (i < fields.size() && parsed.rows.size() < 16) {
        std::vector<std::pair<bool, QByteArray>> row;
        for (unsigned c = 0; c < columns; ++c, ++i) {
            const QByteArray value = i < fields.size() ? fields[i] : QByteArray();
            row.emplace_back(value == "\x02", value);
        }
        parsed.rows.push_back(std::move(row));
    }
    return parsed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 4096)
        return 0;
    Parsed parsed = parse(data, size);
    const unsigned columns = static_cast<unsigned>(parsed.names.size());

    std::vector<MYSQL_FIELD> fields(columns);
    for (unsigned c = 0; c < columns; ++c) {
        fields[c] = MYSQL_FIELD{};
        fields[c].name = parsed.names[c].data();
        fields[c].name_length = static_cast<unsigned>(parsed.names[c].size());
    }
    std::vector<QByteArray> buffers(parsed.rows.size());
    std::vector<std::vector<char*>> pointers(parsed.rows.size());
    std::vector<MYSQL_ROWS> links(parsed.rows.size());
    for (std::size_t r = 0; r < parsed.rows.size(); ++r) {
        QByteArray& buffer = buffers[r];
        std::vector<qsizetype> offsets;
        for (const auto& [null, value] : parsed.rows[r]) {
            offsets.push_back(null ? -1 : buffer.size());
            if (!null)
                buffer += value + '\0';
        }
        const qsizetype end = buffer.size();
        buffer += '\0'; // the end pointer points here, one past the last NUL
        for (qsizetype offset : offsets)
            pointers[r].push_back(offset < 0 ? nullptr : buffer.data() + offset);
        pointers[r].push_back(buffer.data() + end + 1);
        links[r].data = pointers[r].data();
        links[r].length = static_cast<unsigned long>(end);
        links[r].next = r + 1 < parsed.rows.size() ? &links[r + 1] : nullptr;
    }
    std::vector<unsigned long> lengths(columns + 1);

    // Allocated as the library allocates them, so its free releases exactly these.
    auto* rowsData = static_cast<MYSQL_DATA*>(std::calloc(1, sizeof(MYSQL_DATA)));
    auto* result = static_cast<MYSQL_RES*>(std::calloc(1, sizeof(MYSQL_RES)));
    rowsData->data = links.empty() ? nullptr : links.data();
    rowsData->rows = parsed.rows.size();
    rowsData->fields = columns;
    result->row_count = parsed.rows.size();
    result->field_count = columns;
    result->fields = fields.data();
    result->data = rowsData;
    result->data_cursor = rowsData->data;
    result->lengths = lengths.data();
    result->eof = 1;

    {
        ResultSet set(result);
        QList<QString> names;
        for (const QByteArray& name : parsed.names)
            names.append(QString::fromLatin1(name));
        names << QStringLiteral("id") << QStringLiteral("日志标题");
        for (int pass = 0; pass < 2; ++pass) {
            for (std::uint64_t row = 0; set.hasRow(); ++row, set.next()) {
                for (const QString& name : names) {
                    QString text;
                    std::int32_t number = 0;
                    set.text(name, text);
                    set.int32(name, number);
                }
                if (row > set.rowCount())
                    std::abort();
            }
            set.seek(set.rowCount() / 2);
        }
    }
    return 0;
}
