// A test database with one entry of 1001's (部门例会) and a subscription token
// for it, and a feed server on the database unless the test starts its own.
#pragma once

#include "FeedFixture.h"
#include "FeedProcess.h"

#include <QByteArray>
#include <QString>
#include <optional>

class FeedSubscription {
public:
    enum class Serve { Yes, No };
    explicit FeedSubscription(Serve serve = Serve::Yes);

    bool ok() const { return id > 0 && !token.isEmpty() && (!server || server->ok()); }
    // /feed/<token>.ics
    QByteArray path() const { return "/feed/" + token.toLatin1() + ".ics"; }
    QString url(const FeedProcess& on) const { return on.base() + QString::fromLatin1(path()); }

    FeedFixture feed;
    int id = 0;
    QString token;
    std::optional<FeedProcess> server;
};
