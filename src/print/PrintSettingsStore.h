// The per-user store of PrintSettings under the key "software\打印设置": the
// registry key itself on Windows, elsewhere an INI file in the user's configuration
// folder (see docs/settings.md). Booleans are the texts "真"/"假"; only the exact
// "真" reads as true. A missing value reads as the empty text or 0.
#pragma once

#include "print/PrintSettings.h"
#include "print/SettingsAccess.h"

#include <QString>
#include <functional>
#include <optional>

class QSettings;

class PrintSettingsStore {
public:
    // The INI file used where there is no registry; $XDG_CONFIG_HOME is honoured.
    static QString iniFilePath();

    struct Loaded {
        // When "ID" reads as 1; nothing when "ID" is anything else or the store
        // cannot be read at all (then access says why).
        std::optional<PrintSettings> settings;
        SettingsAccess access = SettingsAccess::done();
    };
    Loaded load() const;

    // "ID" = 1 and then every value in the order of the value table.
    SettingsAccess save(const PrintSettings& settings);
    // Only "ID" = 0; the other values stay as they are.
    SettingsAccess saveNotKept();

private:
    // Applies change to the stored values and writes them.
    static SettingsAccess write(const std::function<void(QSettings&)>& change);
};
