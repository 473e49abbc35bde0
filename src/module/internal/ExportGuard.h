// Runs the body of an export so that nothing escapes to the host: exceptions are
// caught, and Qt's messages go to one stderr line each instead of the host's
// own message handler.
#pragma once

#include <QtGlobal>
#include <exception>

class ExportGuard {
public:
    ExportGuard();
    ~ExportGuard();
    ExportGuard(const ExportGuard&) = delete;
    ExportGuard& operator=(const ExportGuard&) = delete;

    template <typename Body> static void run(const char* exportName, Body&& body) noexcept {
        try {
            ExportGuard guard;
            body();
        } catch (const std::exception& error) {
            report(exportName, error.what());
        } catch (...) {
            report(exportName, "unknown exception");
        }
    }

private:
    static void report(const char* exportName, const char* what) noexcept;
    QtMessageHandler previous_;
};
