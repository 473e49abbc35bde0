// A query result held wholly in memory (the host's MYSQL_RES*), released by the
// destructor on every way out. Field texts are decoded from GBK.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

typedef struct st_mysql_res MYSQL_RES;

class ResultSet {
public:
    ResultSet() = default;
    // Takes ownership; a null handle gives an invalid set.
    explicit ResultSet(MYSQL_RES* result);
    ~ResultSet();
    ResultSet(ResultSet&& other) noexcept;
    ResultSet& operator=(ResultSet&& other) noexcept;
    ResultSet(const ResultSet&) = delete;
    ResultSet& operator=(const ResultSet&) = delete;

    // False when the query failed (handle 0).
    bool isValid() const { return result_ != nullptr; }
    std::uint64_t rowCount() const;
    // The current row is the first row when the set is obtained.
    bool hasRow() const;
    bool next();
    bool seek(std::uint64_t row);

    // Field of the current row by column name; false when there is no such
    // column, no current row, or (for int32) the text is not a number.
    // A number is read in decimal and truncated toward zero.
    bool text(const QString& column, QString& value) const;
    bool int32(const QString& column, std::int32_t& value) const;

    void release();

private:
    int columnIndex(const QString& column) const;
    struct KnownColumn {
        QString name;
        int index;
    };
    MYSQL_RES* result_ = nullptr;
    // The columns looked up so far: a fill reads the same few names on every
    // row, and finding one anew means encoding it first.
    mutable QList<KnownColumn> known_;
    char** row_ = nullptr;
    unsigned long* lengths_ = nullptr;
};
