#include "HostCore.h"

#include "ConnectionRegistry.h"
#include "Journal.h"
#include "MessageCatalogue.h"
#include "ReturnedTexts.h"
#include "ScriptedAnswers.h"
#include "widgets/ChineseQtLocale.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTranslator>
#include <cstdio>
#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>
#endif

namespace refhost {

namespace {

// Folder of the shared object (or program) this code is linked into. The
// loader names a program as it was started (argv[0], perhaps a bare name or
// relative to the working folder, which may be anyone's); its file then comes
// from the kernel, so no working folder decides the host's files or socket.
QString ownFolder() {
#if defined(Q_OS_WIN)
    HMODULE module = nullptr;
    wchar_t path[MAX_PATH] = {};
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&ownFolder), &module) &&
        GetModuleFileNameW(module, path, MAX_PATH) > 0)
        return QFileInfo(QString::fromWCharArray(path)).absolutePath();
    return QString();
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ownFolder), &info) && info.dli_fname) {
        const QString name = QString::fromLocal8Bit(info.dli_fname);
        if (QFileInfo(name).isAbsolute())
            return QFileInfo(name).absolutePath();
    }
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
#endif
}

// A build tree names its checkout's private server in a file its configure
// step wrote beside {lib,bin}/; an installed host has no such file and uses the
// system server's socket, libmariadb's own default.
QString defaultSocket() {
    QFile buildTree(QDir(ownFolder()).absoluteFilePath(QStringLiteral("../refhost-default-socket")));
    if (buildTree.open(QIODevice::ReadOnly)) {
        const QString socket = QString::fromUtf8(buildTree.readLine()).trimmed();
        if (!socket.isEmpty())
            return socket;
    }
    return QStringLiteral(REFHOST_SYSTEM_SOCKET);
}

QString osUserName() {
#if defined(Q_OS_WIN)
    return qEnvironmentVariable("USERNAME");
#else
    if (const passwd* entry = getpwuid(geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
#endif
}

} // namespace

MYSQL* openConnection(const ConnectionParams& params) {
    // The user name is filled in on a copy, and that copy is what the registry remembers, so later
    // connections made from it use the same name.
    ConnectionParams effective = params;
    if (effective.user.isEmpty())
        effective.user = osUserName();
    return ConnectionRegistry::instance().open(effective);
}

void closeConnection(MYSQL* connection) {
    ConnectionRegistry::instance().close(connection);
}

ConnectionParams privateServerParams(const QString& database) {
    ConnectionParams params;
    params.socket = qEnvironmentVariable("SCHEDULE_DB_SOCKET");
    if (params.socket.isEmpty())
        params.socket = defaultSocket();
    params.user = osUserName();
    params.database = database;
    return params;
}

QString fromGbk(const char* text) {
    if (!text || !*text)
        return QString();
    // A new decoder for each call, so an incomplete character at the end of one text cannot affect
    // the next.
    QStringDecoder decoder("GBK");
    return decoder.decode(QByteArrayView(text));
}

QByteArray toGbk(const QString& text) {
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

const char* keepReturned(const char* functionName, const QByteArray& gbkText) {
    return ReturnedTexts::instance().keep(functionName, gbkText);
}

void journal(const char* functionName, const QVariantList& args, const QVariant& result) {
    Journal::instance().append(functionName, args, result);
}

std::optional<QString> scriptedAnswer(const char* functionName) {
    return ScriptedAnswers::instance().next(QString::fromUtf8(functionName ? functionName : ""));
}

bool headless() {
    // Only the exact value "1" counts; "true" or an unset variable means windows are shown.
    return qEnvironmentVariable("REFHOST_HEADLESS") == QLatin1String("1");
}

void diagnostic(const QString& line) {
    // The line is built whole and flushed at once, so it is not left in a buffer if the process
    // ends abruptly.
    const QByteArray text = QStringLiteral("refhost: %1\n").arg(line).toUtf8();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    std::fflush(stderr);
}

std::optional<CatalogueEntry> catalogueEntry(const QString& id) {
    return MessageCatalogue::instance().find(id);
}

void ensureApplication() {
    if (QCoreApplication::instance()) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            diagnostic(
                QStringLiteral("the calling program is not a widget application; host windows may fail"));
        return;
    }
    // Kept for the life of the process: a host library cannot know when the
    // caller is done with windows.
    static int argc = 1;
    static char name[] = "refhost";
    static char* argv[] = {name, nullptr};
    prepareLocaleBeforeApplication();
    new QApplication(argc, argv);
    useChineseTexts();
}

bool useChineseTexts() {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China));
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
        delete translator;
        diagnostic(QStringLiteral("qtbase_zh_CN.qm not found in %1 (qt6-translations-l10n); Qt's own texts "
                                  "stay in English")
                       .arg(folder));
        return false;
    }
    QCoreApplication::installTranslator(translator);
    // Installed later, asked first: only the texts Qt's translation lacks.
    ChineseQtLocale::installMissingQtTexts(*QCoreApplication::instance());
    return true;
}

void prepareLocaleBeforeApplication() {
    ChineseQtLocale::useChineseDatesWhereCOrPosix();
}

QString shareDirectory() {
    const QString beside = QDir(ownFolder()).absoluteFilePath(QStringLiteral("../share/refhost"));
    // A folder beside the binary wins: /w/build/lib gives /w/build/share/refhost. Without one,
    // SCHEDULE_HOST_DIR is used; if that is unset too, the first path is returned although it is
    // not a folder, so callers must allow for missing files.
    if (QFileInfo(beside).isDir())
        return QDir::cleanPath(beside);
    const QString hostDir = qEnvironmentVariable("SCHEDULE_HOST_DIR");
    if (!hostDir.isEmpty())
        return QDir::cleanPath(QDir(hostDir).absoluteFilePath(QStringLiteral("../share/refhost")));
    return QDir::cleanPath(beside);
}

} // namespace refhost
