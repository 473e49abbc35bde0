// The four checks made before an entry is stored, in their fixed order; the first
// that fails is answered with its host message, extra text and focus.
#pragma once

#include "data/EntryValues.h"
#include "entry/EntryForm.h"
#include "host/MessageIds.h"

#include <QString>
#include <optional>

struct EntryCheckFailure {
    MessageId messageId;
    QString extraText;
    // The input focus goes to the password box (the confirmation check).
    bool focusPassword = false;

    bool operator==(const EntryCheckFailure&) const = default;
};

class EntryValidation {
public:
    // Nothing when every check passes.
    static std::optional<EntryCheckFailure> firstFailure(const EntryForm& form, EntryStore store);

    // The first column whose value, in code page 936, is longer than the column
    // holds (日志内容 is a TEXT: 65,535 bytes); nothing when every value fits.
    // Checked before sending, so the server never cuts a double-byte character.
    static std::optional<QString> overLongColumn(const EntryValues& values);
    static constexpr int textColumnBytes = 65535;

    // Minute of the day of a pair of list positions.
    static int minuteOfDay(int hourPosition, int minutePosition);
};
