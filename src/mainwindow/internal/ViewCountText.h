// The count of a day's entries as the week and month views write it.
#pragma once

#include <QString>
#include <cstdint>

namespace ViewCountText {
QString of(std::uint64_t count);
} // namespace ViewCountText
