/*
 * Moves print settings between a PrintSettings record and a QSettings store. Loading opens the
 * store, checks its status, lets "ID" decide whether anything is returned, then passes each value
 * through a typed reader. Both ways of saving hand a function to write, which applies it, syncs
 * and turns the resulting status into a SettingsAccess. On Windows write changes the registry in
 * place; elsewhere it builds a complete new INI file and renames it over the old one. The key
 * names in load and save must stay identical, since nothing else ties them together.
 */
#include "print/PrintSettingsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>
#include <memory>

namespace {

// Shared by readBool and boolText: with a different text here, flags already stored as true would
// read as false.
const QString trueText = QStringLiteral("真");
const QString falseText = QStringLiteral("假");

std::unique_ptr<QSettings> openStore() {
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\software\\打印设置"),
                                       QSettings::NativeFormat);
#else
    auto settings = std::make_unique<QSettings>(PrintSettingsStore::iniFilePath(), QSettings::IniFormat);
    // The group stays open in the returned object, so a bare key such as "ID" resolves below it,
    // just as it does below the registry path on Windows.
    settings->beginGroup(QStringLiteral("software/打印设置"));
    return settings;
#endif
}

QString readText(const QSettings& settings, const QString& name) {
    const QVariant value = settings.value(name);
    // A value that is not a single text (an INI list, say) reads as empty.
    return value.canConvert<QString>() ? value.toString() : QString();
}

bool readBool(const QSettings& settings, const QString& name) {
    return readText(settings, name) == trueText;
}

// Missing reads as 0; a value that is no integer at all reads as nothing.
std::optional<int> readInteger(const QSettings& settings, const QString& name) {
    const QVariant value = settings.value(name);
    // Tested before toInt, which also reports failure for an invalid value and would make a
    // missing number look like a malformed one.
    if (!value.isValid())
        return 0;
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

std::optional<int> readColour(const QSettings& settings, const QString& name) {
    const std::optional<int> colour = readInteger(settings, name);
    // Accepts 0 to 0xFFFFFF: -1 or 0x1000000 gives nothing, while a missing colour passes as 0,
    // which is black.
    if (colour && (*colour < 0 || *colour > 0xFFFFFF))
        return std::nullopt;
    return colour;
}

QString boolText(bool value) {
    return value ? trueText : falseText;
}

// An empty result means no error; load and the registry write both test for exactly that.
QString describe(const QSettings& settings) {
    const QString where = QDir::toNativeSeparators(settings.fileName());
    switch (settings.status()) {
    case QSettings::AccessError:
        return QStringLiteral("无法访问打印设置：") + where;
    case QSettings::FormatError:
        return QStringLiteral("打印设置格式有误：") + where;
    default:
        return QString();
    }
}

} // namespace

QString PrintSettingsStore::iniFilePath() {
    // The generic location does not depend on the application's name. Asking for it creates no
    // folder, so write makes the folder itself.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QStringLiteral("schedule/print-settings.ini"));
}

PrintSettingsStore::Loaded PrintSettingsStore::load() const {
    const std::unique_ptr<QSettings> store = openStore();
    // Checked before any value, because an unreadable store would otherwise pass for one with no
    // "ID" and the failure would go unreported.
    if (const QString failure = describe(*store); !failure.isEmpty())
        return {.settings = std::nullopt, .access = SettingsAccess::failedBecause(failure)};
    // An empty optional also compares unequal to 1, so a malformed "ID" ends here like 0 or a
    // missing one: no settings, but access still reports success.
    if (readInteger(*store, QStringLiteral("ID")) != 1)
        return {};

    PrintSettings settings;
    settings.title = readText(*store, QStringLiteral("标题"));
    settings.header = readText(*store, QStringLiteral("页眉"));
    settings.footer = readText(*store, QStringLiteral("页脚"));
    settings.remark = readText(*store, QStringLiteral("备注"));
    settings.pageNumberPosition = readInteger(*store, QStringLiteral("页号位置"));
    settings.paper = readInteger(*store, QStringLiteral("纸张"));
    settings.fontSize = readText(*store, QStringLiteral("字体大小"));
    settings.rowsPerPage = readText(*store, QStringLiteral("每页行数"));
    settings.serialColumn = readBool(*store, QStringLiteral("增加序号"));
    settings.centre = readBool(*store, QStringLiteral("居中打印"));
    settings.orientation = readInteger(*store, QStringLiteral("纸张方向"));
    settings.defaultColours = readBool(*store, QStringLiteral("默认色"));
    settings.builtInColours = readBool(*store, QStringLiteral("自配色"));
    settings.customRows = readBool(*store, QStringLiteral("自定义行"));
    settings.customColumns = readBool(*store, QStringLiteral("自定义列"));
    settings.headingRowColour = readColour(*store, QStringLiteral("行标"));
    settings.oddRowColour = readColour(*store, QStringLiteral("奇行"));
    settings.evenRowColour = readColour(*store, QStringLiteral("偶行"));
    settings.headingColumnColour = readColour(*store, QStringLiteral("列标"));
    settings.oddColumnColour = readColour(*store, QStringLiteral("奇列"));
    settings.evenColumnColour = readColour(*store, QStringLiteral("偶列"));
    return {.settings = settings, .access = SettingsAccess::done()};
}

SettingsAccess PrintSettingsStore::save(const PrintSettings& settings) {
    return write([&settings](QSettings& store) {
        store.setValue(QStringLiteral("ID"), 1);
        store.setValue(QStringLiteral("标题"), settings.title);
        store.setValue(QStringLiteral("页眉"), settings.header);
        store.setValue(QStringLiteral("页脚"), settings.footer);
        store.setValue(QStringLiteral("备注"), settings.remark);
        // An empty choice is stored as -1 and loads again as the number -1, not as an empty
        // optional.
        store.setValue(QStringLiteral("页号位置"), settings.pageNumberPosition.value_or(-1));
        store.setValue(QStringLiteral("纸张"), settings.paper.value_or(-1));
        store.setValue(QStringLiteral("字体大小"), settings.fontSize);
        store.setValue(QStringLiteral("每页行数"), settings.rowsPerPage);
        store.setValue(QStringLiteral("增加序号"), boolText(settings.serialColumn));
        store.setValue(QStringLiteral("居中打印"), boolText(settings.centre));
        // Empty becomes 1 here, whereas a stored record lacking this value loads as 0.
        store.setValue(QStringLiteral("纸张方向"), settings.orientation.value_or(1));
        store.setValue(QStringLiteral("默认色"), boolText(settings.defaultColours));
        store.setValue(QStringLiteral("自配色"), boolText(settings.builtInColours));
        store.setValue(QStringLiteral("自定义行"), boolText(settings.customRows));
        store.setValue(QStringLiteral("自定义列"), boolText(settings.customColumns));
        // An empty colour is stored as white. A colour that load rejected as out of range
        // therefore turns white if the same record is saved again.
        store.setValue(QStringLiteral("行标"), settings.headingRowColour.value_or(0xFFFFFF));
        store.setValue(QStringLiteral("奇行"), settings.oddRowColour.value_or(0xFFFFFF));
        store.setValue(QStringLiteral("偶行"), settings.evenRowColour.value_or(0xFFFFFF));
        store.setValue(QStringLiteral("列标"), settings.headingColumnColour.value_or(0xFFFFFF));
        store.setValue(QStringLiteral("奇列"), settings.oddColumnColour.value_or(0xFFFFFF));
        store.setValue(QStringLiteral("偶列"), settings.evenColumnColour.value_or(0xFFFFFF));
    });
}

SettingsAccess PrintSettingsStore::saveNotKept() {
    return write([](QSettings& store) { store.setValue(QStringLiteral("ID"), 0); });
}

#ifdef Q_OS_WIN
SettingsAccess PrintSettingsStore::write(const std::function<void(QSettings&)>& change) {
    const std::unique_ptr<QSettings> store = openStore();
    change(*store);
    // Forces the write now, so that the status read next covers it.
    store->sync();
    const QString failure = describe(*store);
    return failure.isEmpty() ? SettingsAccess::done() : SettingsAccess::failedBecause(failure);
}
#else
namespace {
// Qt's settings cache in this process trusts a file's size and its time to the
// millisecond: a new file of the same size made within the millisecond of the
// one it replaces would go on being read as the old one.
bool laterThanReplaced(const QString& written, const QString& replaced) {
    const QFileInfo old(replaced);
    if (!old.exists())
        return true;
    const QDateTime before = old.lastModified();
    if (QFileInfo(written).lastModified() > before)
        return true;
    // Reached when the new file's time is equal or earlier, as after a clock set back: with the
    // old file at 1000 ms, the new one is set to 1001. The file must be open for its time to be
    // set.
    QFile file(written);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(before.addMSecs(1), QFileDevice::FileModificationTime);
}
} // namespace

// A new file beside the store, renamed over it: the outcome is this save's
// alone (not an error left from reading the old file), a crash leaves the old
// file or the new one, and a link at the store's name is replaced itself,
// never the file it points to.
SettingsAccess PrintSettingsStore::write(const std::function<void(QSettings&)>& change) {
    const QString path = iniFilePath();
    const QString folder = QFileInfo(path).absolutePath();
    const auto failed = [&path] {
        return SettingsAccess::failedBecause(QStringLiteral("无法访问打印设置：") +
                                             QDir::toNativeSeparators(path));
    };
    if (!QDir().mkpath(folder))
        return failed();
    // Created in the target's own folder so that the rename stays within one file system. Until
    // auto-removal is switched off, every early return deletes it.
    QTemporaryFile written(QDir(folder).filePath(QStringLiteral(".print-settings-XXXXXX")));
    if (!written.open())
        return failed();
    written.close();
    {
        // The values already there are kept, other programs' groups too.
        const QSettings earlier(path, QSettings::IniFormat);
        QSettings store(written.fileName(), QSettings::IniFormat);
        // Copied before the group is opened, because allKeys returns full paths here, which would
        // otherwise be nested under the group a second time. Copying first also lets change
        // override the old values.
        for (const QString& key : earlier.allKeys())
            store.setValue(key, earlier.value(key));
        store.beginGroup(QStringLiteral("software/打印设置"));
        change(store);
        store.endGroup();
        // Without this the data could be written only in the destructor, too late for the status
        // check.
        store.sync();
        if (store.status() != QSettings::NoError)
            return failed();
    }
    // Must follow the last write, which would alter the time again, and precede the rename, while
    // the old file is still there to compare with.
    if (!laterThanReplaced(written.fileName(), path))
        return failed();
    // QFile::rename refuses to replace an existing file, hence the C function.
    if (std::rename(QFile::encodeName(written.fileName()).constData(), QFile::encodeName(path).constData()) !=
        0)
        return failed();
    // Only after the rename has succeeded: any earlier, and a failed rename would leave the
    // temporary file behind.
    written.setAutoRemove(false);
    return SettingsAccess::done();
}
#endif
