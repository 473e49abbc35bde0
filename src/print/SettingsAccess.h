// What became of reading or writing the print settings' store: done, or why
// not, in words for the user.
#pragma once

#include <QString>

class SettingsAccess {
public:
    static SettingsAccess done() { return SettingsAccess(QString()); }
    static SettingsAccess failedBecause(const QString& reason) { return SettingsAccess(reason); }

    explicit operator bool() const { return reason_.isEmpty(); }
    // "无法访问打印设置：/path/print-settings.ini" and the like; empty when done.
    const QString& reasonText() const { return reason_; }

private:
    explicit SettingsAccess(const QString& reason) : reason_(reason) {}

    QString reason_;
};
