// The subscription tokens of the feed: 256 random bits in the URL, of which the
// database keeps only the SHA-256, one token per staff member. A token is the
// only credential a calendar client has, so it is never written anywhere else.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

typedef struct st_mysql MYSQL;

class FeedToken {
public:
    // A new token: 32 random bytes as unpadded base64url (43 characters).
    static QByteArray generate();
    // The form generate() gives; anything else is no token at all.
    static bool wellFormed(const QByteArray& token);
    // SHA-256 of the token, in hex.
    static QByteArray digest(const QByteArray& token);

    // Replaces the staff member's token with a new one and answers it;
    // nullopt and error on failure.
    static std::optional<QByteArray> issue(MYSQL* connection, const QString& staff, QString* error);
    // Deletes the staff member's token; existed says whether there was one.
    static bool revoke(MYSQL* connection, const QString& staff, bool* existed, QString* error);
    // The staff member the token belongs to, empty when it belongs to nobody;
    // nullopt when the database did not answer. A malformed token belongs to
    // nobody without a question to the database.
    static std::optional<QString> owner(MYSQL* connection, const QByteArray& token);
};
