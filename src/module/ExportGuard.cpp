/*
 * Sends Qt's warnings and errors to stderr while a guard lives, dropping debug and info messages,
 * and then puts back the handler it found, so nested guards unwind in order.
 */
#include "module/ExportGuard.h"

#include <QByteArray>
#include <QString>
#include <cstdio>

namespace {

void toStderr(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    std::fprintf(stderr, "schedule: Qt: %s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

ExportGuard::ExportGuard() : previous_(qInstallMessageHandler(toStderr)) {}

ExportGuard::~ExportGuard() {
    qInstallMessageHandler(previous_);
}

void ExportGuard::report(const char* exportName, const char* what) noexcept {
    std::fprintf(stderr, "schedule: %s stopped: %s\n", exportName, what);
    std::fflush(stderr);
}
