// The host's functions, loaded by library and function name and called with
// QString in and out: code page 936 is converted here and nowhere else. A missing
// library or function answers the neutral value (0, empty) after one diagnostic
// line on stderr.
#pragma once

#include "data/ResultSet.h"
#include "data/TraceSink.h"
#include "host/HostAnswer.h"
#include "host/MessageIds.h"
#include "host/ModuleCode.h"
#include "host/PermissionCode.h"

#include <QString>
#include <cstdint>
#include <memory>

class HostServices : public TraceSink {
public:
    // traceContext is the staffNumber of the module context: the context text of
    // every ordinary trace call, read at the moment of each call.
    explicit HostServices(const QString& traceContext);
    ~HostServices() override;
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    static constexpr const char* moduleVersion = "2.0.00.06.1228";
    static constexpr const char* pagerVersion = "2.0.00.06.1127";

    // 外部接口_错误报告 with (traceId, staffNumber, module version).
    void trace(TraceId traceId);
    // Start-up trace calls: the context argument is a null text.
    void traceWithoutContext(TraceId traceId);
    // The list pager's trace calls: context "listpager", version "2.0.00.06.1127".
    void tracePager(TraceId traceId) override;

    // hostbase
    void logReport(std::intptr_t handle, const QString& staff, ModuleCode module, LogCode code,
                   const QString& text);
    void beginTransaction(std::intptr_t handle, const QString& table);
    void commitTransaction(std::intptr_t handle, const QString& table);
    void rollbackTransaction(std::intptr_t handle, const QString& table);

    // hostshared
    QString serverTime(std::intptr_t handle);
    int checkVersions(std::intptr_t handle, const QString& requirements);
    QString mainTitle(std::intptr_t handle);
    QString subTitle(std::intptr_t handle, const QString& menu);
    ResultSet query(std::intptr_t handle, const QString& sql);
    QString queryField(std::intptr_t handle, const QString& sql, const QString& field);
    int execute(std::intptr_t handle, const QString& sql);
    QString permissions(std::intptr_t handle, const QString& staff, const QString& menu);
    // Whether the permission text grants the right.
    bool hasPermission(const QString& permissionText, PermissionCode code);
    MessageBoxAnswer messageBox(std::intptr_t handle, MessageId messageId, const QString& extraText);

    // The host's query functions answer empty both for nothing found and for a
    // failure; the connection itself (the host's MYSQL*) tells which, until the
    // next call on it. Handle 0 counts as a server that cannot be reached.
    struct CallError {
        unsigned code = 0; // the client's or server's error number, 0 when the call worked
        QString text;      // the server's own words
        bool failed() const { return code != 0; }
        // The connection is lost or was never made: the server cannot be reached.
        bool serverGone() const;
    };
    static CallError lastError(std::intptr_t handle);

    // skinkit
    QString skinWindowPicture();
    QString skinToolBarImages();
    QString skinButtonImages();
    int skinBackgroundColour(); // 0x00BBGGRR
    int skinBorderColour();     // 0x00BBGGRR

    // multitool
    QString configuration(std::intptr_t handle, const QString& key, ModuleCode module);

    // msgnotify
    NotificationAnswer notify(std::intptr_t handle, const QString& fromStaff, const QString& toStaff,
                              const QString& title, const QString& text, ModuleCode module,
                              const QString& menu, int entryId);

    // filterkit
    QString defaultScheme(std::intptr_t handle, ModuleCode owner, const QString& staff);
    QString chooseScheme(std::intptr_t handle, ModuleCode owner, const QString& staff,
                         const QString& baseQuery);
    int countRows(std::intptr_t handle, const QString& sql, const QString& scheme);
    // listWindow: the QTreeWidget* of the report list view.
    int refreshList(std::intptr_t handle, std::intptr_t listWindow, const QString& scheme, const QString& sql,
                    int flag, int page, const QString& staff);

    // helpview, aboutbox
    void help(std::intptr_t handle, const QString& staff, const QString& menu, ModuleCode moduleNumber);
    void about(std::intptr_t handle, const QString& title, const QString& version);

private:
    // The function, resolved once; null (after one line on stderr) when its
    // library or the function itself is missing.
    void* function(const char* library, const char* name);
    void callTrace(TraceId traceId, const char* context, const char* version);

    struct Libraries;
    const QString& traceContext_;
    std::unique_ptr<Libraries> libraries_;
};
