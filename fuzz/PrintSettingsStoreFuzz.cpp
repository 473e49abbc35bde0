// Any bytes as the user's print settings file: loading never crashes, and
// settings that load are saved and load back the same.
#include "print/PrintSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    static const bool configured = qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    (void)configured;
    const QString path = PrintSettingsStore::iniFilePath();
    QDir().mkpath(QFileInfo(path).path());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    PrintSettingsStore store;
    const std::optional<PrintSettings> loaded = store.load().settings;
    if (!loaded)
        return 0;
    QFile::remove(path);
    if (!store.save(*loaded))
        return 0;
    if (store.load().settings != loaded)
        std::abort();
    return 0;
}
