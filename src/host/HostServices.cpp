/*
 * Carries calls from the module to the host's libraries. A typical method encodes its texts in
 * code page 936, has function() find the entry point by library and name, and calls it through
 * callHost, callHostVoid or callHostText, which answer a neutral value when the address is null.
 * What was found or found missing is remembered in libraries_ for the life of the object.
 * lastError takes another path: it reads the connection through the MySQL client itself, so it
 * must be asked before anything else uses that connection.
 */
#include "host/HostServices.h"

#include "data/CodePage936.h"
#include "host/ModuleFolder.h"
#include "schedule/exports.h" // SCHEDULE_CALL: the host's functions use the exports' convention

#include <QDir>
#include <QLibrary>
#include <QString>
#include <cstdio>
#include <errmsg.h>
#include <map>
#include <memory>
#include <mysql.h>
#include <string>
#include <string_view>

namespace {

// The bytes live in a temporary. Callers take constData() inside the call expression, which keeps
// the buffer alive until the host function returns; a pointer from gbk(x).constData() kept in a
// variable would dangle on the next line.
QByteArray gbk(const QString& text) {
    return CodePage936::encode(text);
}

// "hostbase" -> libhostbase.so, hostbase.dll.
QString fileNameOf(const char* library) {
#if defined(_WIN32)
    return QString::fromLatin1(library) + QStringLiteral(".dll");
#elif defined(__APPLE__)
    return QStringLiteral("lib") + QString::fromLatin1(library) + QStringLiteral(".dylib");
#else
    return QStringLiteral("lib") + QString::fromLatin1(library) + QStringLiteral(".so");
#endif
}

// Flushed at once, so the line is out even if a following host call brings the process down.
void diagnostic(const QString& line) {
    std::fprintf(stderr, "schedule: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

// Looked up by the caller's own name, without a copy of it for every call.
struct HostServices::Libraries {
    struct Library {
        std::unique_ptr<QLibrary> library; // null when it could not be loaded
        // Keyed by the caller's UTF-8 name; a null address marks a function already found missing.
        std::map<std::string, void*, std::less<>> functions;
    };
    std::map<std::string, Library, std::less<>> byName;
    // The trace context as last encoded: most calls of an operation are traces.
    QString traceContext;
    QByteArray traceContextGbk;
};

// Only a reference to traceContext is kept, so the caller's string must outlive this object; a
// temporary must not be passed.
HostServices::HostServices(const QString& traceContext)
    : traceContext_(traceContext), libraries_(std::make_unique<Libraries>()) {}

// The host's libraries stay loaded: the host process holds them as well.
HostServices::~HostServices() = default;

// Two cached lookups: the library, then the name within it. Both maps are filled here without a
// lock, so host calls must not run on several threads at once.
void* HostServices::function(const char* library, const char* name) {
    auto found = libraries_->byName.find(std::string_view(library));
    if (found == libraries_->byName.end()) {
        Libraries::Library entry;
        QStringList searched;
        // An unset variable gives an empty folder, as does ModuleFolder::path() when its lookup
        // fails. The loop skips empty ones because QDir would take an empty path as the current
        // directory.
        const QString hostDir = qEnvironmentVariable("SCHEDULE_HOST_DIR");
        for (const QString& folder : {hostDir, ModuleFolder::path()}) {
            if (folder.isEmpty())
                continue;
            searched << QDir::toNativeSeparators(folder);
            // The one file name the platform gives the library: a folder without
            // it is passed over unopened, not probed under every name a loader
            // might try.
            const QString path = QDir(folder).filePath(fileNameOf(library));
            if (!QFileInfo::exists(path))
                continue;
            auto candidate = std::make_unique<QLibrary>(path);
            // A file that exists but does not load, such as one built for another architecture,
            // does not end the search: the next folder is tried.
            if (candidate->load()) {
                entry.library = std::move(candidate);
                break;
            }
        }
        // Then the platform loader's own search by plain name: a library the host
        // has already loaded, or one on the library path (on Windows the host's
        // folder and the system search).
        if (!entry.library) {
            auto candidate = std::make_unique<QLibrary>(QString::fromLatin1(library));
            searched << QStringLiteral("the loader's search by name");
            if (candidate->load())
                entry.library = std::move(candidate);
        }
        if (!entry.library)
            diagnostic(
                QStringLiteral("host library %1 not found (searched: %2); its functions answer 0 or empty")
                    .arg(QString::fromLatin1(library), searched.join(QStringLiteral(", "))));
        // Stored even without a library, so later calls return null at once instead of searching
        // and reporting again. A library installed afterwards is not noticed while this object
        // lives.
        found = libraries_->byName.emplace(library, std::move(entry)).first;
    }
    Libraries::Library& entry = found->second;
    if (!entry.library)
        return nullptr;
    auto resolved = entry.functions.find(std::string_view(name));
    if (resolved == entry.functions.end()) {
#if defined(_WIN32)
        // A Windows host's libraries export their names in code page 936.
        const QByteArray exported = CodePage936::encode(QString::fromUtf8(name));
#else
        // Here the exported name is the UTF-8 spelling itself, byte for byte.
        const QByteArray exported(name);
#endif
        void* address = reinterpret_cast<void*>(entry.library->resolve(exported.constData()));
        if (address == nullptr)
            diagnostic(QStringLiteral("host function %1 missing in %2; it answers 0 or empty")
                           .arg(QString::fromUtf8(name), entry.library->fileName()));
        // A null address is stored too, so a missing function is reported once. The key is the
        // caller's name, not its exported encoding, because the next lookup compares the caller's
        // name.
        resolved = entry.functions.emplace(name, address).first;
    }
    return resolved->second;
}

namespace {

// Calls the host function if it exists, else answers the neutral value.
template <typename R, typename... Args> R callHost(void* address, R neutral, Args... args) {
    if (address == nullptr)
        return neutral;
    using Function = R(SCHEDULE_CALL*)(Args...);
    // The signature is built from the argument types as passed, and nothing checks it against the
    // host's. A handle must arrive as std::intptr_t and a page as int; a literal 0 for a handle
    // would deduce int and call through a different signature.
    return reinterpret_cast<Function>(address)(args...);
}

template <typename... Args> void callHostVoid(void* address, Args... args) {
    if (address == nullptr)
        return;
    using Function = void(SCHEDULE_CALL*)(Args...);
    reinterpret_cast<Function>(address)(args...);
}

// A returned text belongs to the host until its next call: copy it at once.
template <typename... Args> QString callHostText(void* address, Args... args) {
    return CodePage936::decode(callHost<const char*>(address, nullptr, args...));
}

} // namespace

void HostServices::callTrace(TraceId traceId, const char* context, const char* version) {
    callHostVoid(function("hostbase", "外部接口_错误报告"), traceId.text(), context, version);
}

void HostServices::trace(TraceId traceId) {
    // Encodes again only when the staff number differs from the one last encoded: ten traces under
    // one staff number cost one conversion, and a changed number is picked up by the next trace.
    if (libraries_->traceContextGbk.isNull() || libraries_->traceContext != traceContext_) {
        libraries_->traceContext = traceContext_;
        libraries_->traceContextGbk = gbk(traceContext_);
    }
    callTrace(traceId, libraries_->traceContextGbk.constData(), moduleVersion);
}

void HostServices::traceWithoutContext(TraceId traceId) {
    callTrace(traceId, static_cast<const char*>(nullptr), moduleVersion);
}

void HostServices::tracePager(TraceId traceId) {
    callTrace(traceId, "listpager", pagerVersion);
}

void HostServices::logReport(std::intptr_t handle, const QString& staff, ModuleCode module, LogCode code,
                             const QString& text) {
    callHostVoid(function("hostbase", "外部接口_日志报告"), handle, gbk(staff).constData(), module.text(),
                 code.text(), gbk(text).constData());
}

// This and the two calls below return nothing, so a failure does not show here. If the function is
// missing, no transaction is opened and the caller gets no sign beyond the line on stderr.
void HostServices::beginTransaction(std::intptr_t handle, const QString& table) {
    callHostVoid(function("hostbase", "外部接口_开始事务"), handle, gbk(table).constData());
}

void HostServices::commitTransaction(std::intptr_t handle, const QString& table) {
    callHostVoid(function("hostbase", "外部接口_保存事务"), handle, gbk(table).constData());
}

void HostServices::rollbackTransaction(std::intptr_t handle, const QString& table) {
    callHostVoid(function("hostbase", "外部接口_回滚事务"), handle, gbk(table).constData());
}

// There is no fallback to the local clock: with the function missing the answer is empty, and the
// caller must be ready for that.
QString HostServices::serverTime(std::intptr_t handle) {
    return callHostText(function("hostshared", "外部接口_取服务器时间"), handle);
}

int HostServices::checkVersions(std::intptr_t handle, const QString& requirements) {
    return callHost<int>(function("hostshared", "外部接口_版本需求检查"), 0, handle,
                         gbk(requirements).constData());
}

QString HostServices::mainTitle(std::intptr_t handle) {
    return callHostText(function("hostshared", "外部接口_取主标题"), handle);
}

QString HostServices::subTitle(std::intptr_t handle, const QString& menu) {
    return callHostText(function("hostshared", "外部接口_取副标题"), handle, gbk(menu).constData());
}

ResultSet HostServices::query(std::intptr_t handle, const QString& sql) {
    // The host hands its MYSQL_RES pointer over as an integer. 0, also the answer of a missing
    // function, becomes a null pointer in the ResultSet.
    const std::intptr_t result =
        callHost<std::intptr_t>(function("hostshared", "外部接口_多项查询"), 0, handle, gbk(sql).constData());
    return ResultSet(reinterpret_cast<MYSQL_RES*>(result));
}

QString HostServices::queryField(std::intptr_t handle, const QString& sql, const QString& field) {
    return callHostText(function("hostshared", "外部接口_单项查询"), handle, gbk(sql).constData(),
                        gbk(field).constData());
}

// A missing function answers 0 without sending anything, so lastError then still describes the
// previous call on the connection.
int HostServices::execute(std::intptr_t handle, const QString& sql) {
    return callHost<int>(function("hostshared", "外部接口_执行语句"), 0, handle, gbk(sql).constData());
}

HostServices::CallError HostServices::lastError(std::intptr_t handle) {
    // The MySQL client must not be asked about a null connection. The code chosen here makes both
    // failed() and serverGone() true.
    if (handle == 0)
        return {.code = CR_CONNECTION_ERROR, .text = QStringLiteral("no connection")};
    MYSQL* connection = reinterpret_cast<MYSQL*>(handle);
    // The text is decoded into a QString at once because the client's buffer belongs to the
    // connection and the next call on it may overwrite it.
    return {.code = mysql_errno(connection), .text = CodePage936::decode(mysql_error(connection))};
}

bool HostServices::CallError::serverGone() const {
    // Only codes for an unreachable or lost server count. A duplicate key (1062) gives failed()
    // true but serverGone() false: the server answered and refused the statement. Code 0 gives
    // false for both.
    switch (code) {
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
        return true;
    default:
        return false;
    }
}

QString HostServices::permissions(std::intptr_t handle, const QString& staff, const QString& menu) {
    return callHostText(function("hostshared", "外部接口_取权限"), handle, gbk(staff).constData(),
                        gbk(menu).constData());
}

// Any non-zero answer grants the right. A missing function answers 0, so the right is then
// refused.
bool HostServices::hasPermission(const QString& permissionText, PermissionCode code) {
    return callHost<int>(function("hostshared", "外部接口_是否有某权限"), 0, gbk(permissionText).constData(),
                         code.text()) != 0;
}

MessageBoxAnswer HostServices::messageBox(std::intptr_t handle, MessageId messageId,
                                          const QString& extraText) {
    // A missing function gives 0, which is none of the named answers. Callers should therefore
    // test for the button they need, such as Yes, since "not No" would also hold for 0.
    return static_cast<MessageBoxAnswer>(callHost<int>(function("hostshared", "外部接口_信息框"), 0, handle,
                                                       messageId.text(), gbk(extraText).constData()));
}

QString HostServices::skinWindowPicture() {
    return callHostText(function("skinkit", "外部接口_界面色_取子窗口图片"));
}

QString HostServices::skinToolBarImages() {
    return callHostText(function("skinkit", "外部接口_界面色_取工具条图片组"));
}

QString HostServices::skinButtonImages() {
    return callHostText(function("skinkit", "外部接口_界面色_取超级按钮图片组"));
}

// 0 is black in this layout and also the answer of a missing function, so the two cannot be told
// apart. Blue is the high byte: 0x00FF0000 is pure blue, not red.
int HostServices::skinBackgroundColour() {
    return callHost<int>(function("skinkit", "外部接口_界面色_取背景颜色"), 0);
}

int HostServices::skinBorderColour() {
    return callHost<int>(function("skinkit", "外部接口_界面色_取边框颜色"), 0);
}

QString HostServices::configuration(std::intptr_t handle, const QString& key, ModuleCode module) {
    return callHostText(function("multitool", "外部接口_取配置"), handle, gbk(key).constData(),
                        module.text());
}

NotificationAnswer HostServices::notify(std::intptr_t handle, const QString& fromStaff,
                                        const QString& toStaff, const QString& title, const QString& text,
                                        ModuleCode module, const QString& menu, int entryId) {
    // With the function missing the answer is 0, neither RemindLater (1) nor DealtWith (3), so a
    // caller must not treat one as the opposite of the other.
    return static_cast<NotificationAnswer>(callHost<int>(function("msgnotify", "外部接口_通知"), 0, handle,
                                                         gbk(fromStaff).constData(), gbk(toStaff).constData(),
                                                         gbk(title).constData(), gbk(text).constData(),
                                                         module.text(), gbk(menu).constData(), entryId));
}

QString HostServices::defaultScheme(std::intptr_t handle, ModuleCode owner, const QString& staff) {
    return callHostText(function("filterkit", "外部接口_取默认方案编号"), handle, owner.text(),
                        gbk(staff).constData());
}

QString HostServices::chooseScheme(std::intptr_t handle, ModuleCode owner, const QString& staff,
                                   const QString& baseQuery) {
    return callHostText(function("filterkit", "外部接口_筛选"), handle, owner.text(), gbk(staff).constData(),
                        gbk(baseQuery).constData());
}

// 0 stands for no rows as well as for a missing function.
int HostServices::countRows(std::intptr_t handle, const QString& sql, const QString& scheme) {
    return callHost<int>(function("filterkit", "外部接口_取记录总数"), 0, handle, gbk(sql).constData(),
                         gbk(scheme).constData());
}

// handle and listWindow have the same type, so swapping them would compile and hand the host a
// widget pointer as its connection. The same holds for flag and page.
int HostServices::refreshList(std::intptr_t handle, std::intptr_t listWindow, const QString& scheme,
                              const QString& sql, int flag, int page, const QString& staff) {
    return callHost<int>(function("filterkit", "外部接口_刷新超表"), 0, handle, listWindow,
                         gbk(scheme).constData(), gbk(sql).constData(), flag, page, gbk(staff).constData());
}

void HostServices::help(std::intptr_t handle, const QString& staff, const QString& menu,
                        ModuleCode moduleNumber) {
    // All three texts go as const char*, so the compiler cannot catch a wrong order: staff, menu,
    // module number.
    callHostVoid(function("helpview", "外部接口_帮助"), handle, gbk(staff).constData(), gbk(menu).constData(),
                 moduleNumber.text());
}

void HostServices::about(std::intptr_t handle, const QString& title, const QString& version) {
    callHostVoid(function("aboutbox", "外部接口_关于"), handle, gbk(title).constData(),
                 gbk(version).constData());
}
