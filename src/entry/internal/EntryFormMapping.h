// From the dialog's values to the values stored in zg_rc.
#pragma once

#include "data/EntryValues.h"
#include "entry/EntryForm.h"

#include <QString>
#include <optional>

class EntryFormMapping {
public:
    // What 查看密码 is to hold. Nothing when the typed password could not be
    // hashed: storing then would leave the entry without the password the user
    // asked for.
    static std::optional<QString> viewPassword(const EntryForm& form, EntryStore store,
                                               const QString& storedViewPassword);

    // staff is the owner: written by an insert, required by an update;
    // viewPassword is the stored form from above.
    static EntryValues toValues(const EntryForm& form, const QString& staff, const QString& viewPassword);
};
