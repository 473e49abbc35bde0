// The per-user store of PrintSettings under the key "software\打印设置": the
// registry key itself on Windows, elsewhere an INI file in the user's configuration
// folder (see docs/settings.md). Booleans are the texts "真"/"假"; only the exact
// "真" reads as true. A missing value reads as the empty text or 0.
#pragma once

#include "print/PrintSettings.h"

#include <QString>
#include <functional>
#include <optional>

class QSettings;

class PrintSettingsStore {
public:
    // The INI file used where there is no registry; $XDG_CONFIG_HOME is honoured.
    static QString iniFilePath();

    // The stored settings when "ID" reads as 1; nothing when "ID" is anything else
    // or the store cannot be read at all.
    std::optional<PrintSettings> load() const;

    // "ID" = 1 and then every value in the order of the value table.
    bool save(const PrintSettings& settings);
    // Only "ID" = 0; the other values stay as they are.
    bool saveNotKept();

    // Why the last load or save failed, for the user; empty after success.
    QString lastError() const { return lastError_; }

private:
    // Applies change to the stored values and writes them; false with lastError when this write failed.
    bool write(const std::function<void(QSettings&)>& change);

    mutable QString lastError_;
};
