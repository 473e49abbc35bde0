// Writes values straight into the print settings store, as another program or a
// hand edit would, bypassing the module's own writer.
#pragma once

#include "print/PrintSettingsStore.h"

#include <QList>
#include <QPair>
#include <QSettings>
#include <QString>
#include <QVariant>

inline QSettings::Status writeRawStore(const QList<QPair<QString, QVariant>>& values) {
    QSettings raw(PrintSettingsStore::iniFilePath(), QSettings::IniFormat);
    raw.beginGroup(QStringLiteral("software/打印设置"));
    for (const auto& [name, value] : values)
        raw.setValue(name, value);
    raw.endGroup();
    raw.sync();
    return raw.status();
}
