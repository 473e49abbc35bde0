/*
 * Wraps a buffered MySQL result as a cursor with lookup by column name. The constructor already
 * loads the first row, so a loop must use the current row before it calls next(), or that row is
 * skipped. row_ and lengths_ always change together, and the field readers rely on both belonging
 * to the same row.
 */
#include "data/ResultSet.h"

#include "data/CodePage936.h"
#include "data/ScheduleEncoding.h"

#include <cstring>
#include <mysql.h>
#include <utility>

ResultSet::ResultSet(MYSQL_RES* result) : result_(result) {
    if (result_ != nullptr) {
        row_ = mysql_fetch_row(result_);
        // The lengths belong to the row just fetched, so they must be asked for again after every
        // fetch.
        lengths_ = row_ != nullptr ? mysql_fetch_lengths(result_) : nullptr;
    }
}

ResultSet::~ResultSet() {
    release();
}

// The source is left without a handle, so its destructor frees nothing and the result is released
// once.
ResultSet::ResultSet(ResultSet&& other) noexcept
    : result_(std::exchange(other.result_, nullptr)), known_(std::exchange(other.known_, {})),
      row_(std::exchange(other.row_, nullptr)), lengths_(std::exchange(other.lengths_, nullptr)) {}

ResultSet& ResultSet::operator=(ResultSet&& other) noexcept {
    if (this != &other) {
        // The old result must be freed before its handle is overwritten; the self-check above
        // keeps a set from freeing itself.
        release();
        result_ = std::exchange(other.result_, nullptr);
        known_ = std::exchange(other.known_, {});
        row_ = std::exchange(other.row_, nullptr);
        lengths_ = std::exchange(other.lengths_, nullptr);
    }
    return *this;
}

std::uint64_t ResultSet::rowCount() const {
    return result_ != nullptr ? mysql_num_rows(result_) : 0;
}

bool ResultSet::hasRow() const {
    return row_ != nullptr;
}

bool ResultSet::next() {
    if (result_ == nullptr)
        return false;
    row_ = mysql_fetch_row(result_);
    lengths_ = row_ != nullptr ? mysql_fetch_lengths(result_) : nullptr;
    return row_ != nullptr;
}

bool ResultSet::seek(std::uint64_t row) {
    // A row out of range leaves no current row, but the read position inside the result does not
    // move.
    if (result_ == nullptr || row >= rowCount()) {
        row_ = nullptr;
        lengths_ = nullptr;
        return false;
    }
    mysql_data_seek(result_, row);
    // Seeking only positions the result; the fetch in next() loads the row and its lengths.
    return next();
}

int ResultSet::columnIndex(const QString& column) const {
    if (result_ == nullptr)
        return -1;
    for (const KnownColumn& known : known_)
        if (known.name == column)
            return known.index;
    // Column names come back in the connection's character set.
    const QByteArray wanted = CodePage936::encode(column);
    const unsigned int count = mysql_num_fields(result_);
    const MYSQL_FIELD* fields = mysql_fetch_fields(result_);
    int index = -1;
    for (unsigned int i = 0; i < count && index < 0; ++i) {
        const char* name = fields[i].name;
        if (name != nullptr && fields[i].name_length == static_cast<unsigned int>(wanted.size()) &&
            std::memcmp(name, wanted.constData(), wanted.size()) == 0)
            index = static_cast<int>(i);
    }
    // A miss is remembered as -1 too, so an absent column is searched for only once per result.
    known_.append({column, index});
    return index;
}

bool ResultSet::text(const QString& column, QString& value) const {
    if (row_ == nullptr)
        return false;
    const int index = columnIndex(column);
    if (index < 0)
        return false;
    // A NULL column reads as the empty text.
    value = row_[index] != nullptr ? CodePage936::decode(row_[index], lengths_[index]) : QString();
    return true;
}

bool ResultSet::int32(const QString& column, std::int32_t& value) const {
    if (row_ == nullptr)
        return false;
    const int index = columnIndex(column);
    // Unlike text(), a NULL field is a failure here and leaves value untouched.
    if (index < 0 || row_[index] == nullptr)
        return false;
    return ScheduleEncoding::parseInt32(CodePage936::decode(row_[index], lengths_[index]), value);
}

void ResultSet::release() {
    if (result_ != nullptr)
        mysql_free_result(result_);
    result_ = nullptr;
    // The remembered indexes hold only for the freed result's column order.
    known_.clear();
    row_ = nullptr;
    lengths_ = nullptr;
}
