// The file a save writes beside its target and renames into place, and the
// calls on it that differ between POSIX and Windows
// (ReplacementFilePosix.cpp, ReplacementFileWindows.cpp). Every failure is
// kept as an errno value, so that PdfSaveResult names the same reasons on both.
#pragma once

#include "report/PdfSaveResult.h"

#include <QString>
#include <QtGlobal>

class ReplacementFile {
public:
    explicit ReplacementFile(const QString& target);
    // Closes the file and removes it unless it replaced the target.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Refuses a folder and a file the user could not write in place, then makes
    // the file beside the target with the owner and mode (POSIX) the target
    // has, or those any program's new file would get.
    PdfSaveResult open();
    // Bytes read or written at offset, -1 on a failure (error()). A write may
    // be short; reads answer 0 at the end.
    qint64 readAt(char* data, qint64 size, qint64 offset);
    qint64 writeAt(const char* data, qint64 size, qint64 offset);
    // The file's size on the disk, -1 on a failure.
    qint64 size() const;
    // The data on the disk.
    PdfSaveResult sync();
    // The file under the target's name in one step, the replaced file's
    // attributes kept where the system keeps them; the target as it was on a
    // failure.
    PdfSaveResult replaceTarget();

    // The errno of the last failure, 0 while none.
    int error() const { return error_; }

private:
    PdfSaveResult failed(int error);

    QString target_;
    QString name_;
    // A descriptor on POSIX, a HANDLE on Windows.
    qintptr file_ = -1;
    bool replacing_ = false;
    bool kept_ = false;
    int error_ = 0;
};
