// Part of a test run as an ordinary user, where permissions matter: root may
// write any file. Run as root, the test binary runs itself again, one test
// only, as the account "schedtest30" (made with useradd when missing); run as
// any other user the test needs no switch, only no other owner's files.
#pragma once

#include "ProcessRunner.h"

#include <QMap>
#include <QString>
#include <optional>
#include <sys/types.h>

class OtherUser {
public:
    static constexpr const char* accountName = "schedtest30";

    // The account as root; none (with why in *reason) when not root or when it cannot be made.
    static std::optional<OtherUser> asRoot(QString* reason);
    // This process is the run inside the account: the value the outer run set, else empty.
    static QString innerValue(const char* variable);

    uid_t uid() const { return uid_; }
    gid_t gid() const { return gid_; }
    // Hands path (a file or folder) to the account.
    bool give(const QString& path) const;
    // The current test alone, again, as the account, with variable=value set
    // and HOME (caches of fonts and Qt) in home, which the account must own.
    ProcessRun runCurrentTest(const char* variable, const QString& value, const QString& home) const;

private:
    OtherUser(uid_t uid, gid_t gid) : uid_(uid), gid_(gid) {}

    uid_t uid_;
    gid_t gid_;
};
