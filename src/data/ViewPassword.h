// View passwords: kept as a salted one-way hash (Argon2id string form). A stored
// value not in that form was written as typed by an earlier writer and is still
// honoured.
#pragma once

#include <QString>

// The hash form, or an empty text if hashing failed (never the password itself).
QString hashViewPassword(const QString& typed);
// True when stored is the hash of typed, or, for a value not in the hash form,
// when it equals typed byte for byte (compared in constant time). A hash whose
// cost is above libsodium's moderate one is never worked out: false.
bool verifyViewPassword(const QString& typed, const QString& stored);
// The hash form is a complete Argon2id string, longer than any typed password.
bool isViewPasswordHash(const QString& stored);
