#include "report/internal/ReplacementFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <windows.h>

namespace {

HANDLE handleOf(qintptr file) {
    return reinterpret_cast<HANDLE>(file);
}

const wchar_t* wide(const QString& path) {
    return reinterpret_cast<const wchar_t*>(path.utf16());
}

// Windows' reasons as the errno values PdfSaveResult words.
int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: // open in another program, which Windows does not let go
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
        return ENAMETOOLONG;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    default:
        return EIO;
    }
}

// A read or write at offset on a handle opened for synchronous calls.
OVERLAPPED at(qint64 offset) {
    OVERLAPPED where{};
    where.Offset = DWORD(offset & 0xffffffff);
    where.OffsetHigh = DWORD(offset >> 32);
    return where;
}

// At most a gigabyte a call: ReadFile and WriteFile count in a DWORD.
DWORD chunk(qint64 size) {
    return DWORD(qMin<qint64>(size, 1 << 30));
}

} // namespace

ReplacementFile::ReplacementFile(const QString& target)
    : target_(QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath())) {}

ReplacementFile::~ReplacementFile() {
    if (file_ != -1)
        ::CloseHandle(handleOf(file_));
    if (!name_.isEmpty() && !kept_)
        ::DeleteFileW(wide(name_));
}

PdfSaveResult ReplacementFile::failed(int error) {
    error_ = error;
    return PdfSaveResult::failedWith(error);
}

PdfSaveResult ReplacementFile::open() {
    const DWORD attributes = ::GetFileAttributesW(wide(target_));
    replacing_ = attributes != INVALID_FILE_ATTRIBUTES;
    if (!replacing_ && ::GetLastError() != ERROR_FILE_NOT_FOUND)
        return failed(errnoOf(::GetLastError()));
    if (replacing_) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return failed(EISDIR);
        if (attributes & FILE_ATTRIBUTE_READONLY)
            return failed(EACCES);
        // A file the user could not write in place (its rights, or a program
        // holding it) is not replaced either.
        const HANDLE probe = ::CreateFileW(wide(target_), GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe == INVALID_HANDLE_VALUE)
            return failed(errnoOf(::GetLastError()));
        ::CloseHandle(probe);
    }
    // A short name of its own beside the target; a new name while one is taken.
    const QString folder = QDir::toNativeSeparators(QFileInfo(target_).absolutePath());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name =
            folder + QStringLiteral("\\.schedule-pdf-%1")
                         .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const HANDLE file = ::CreateFileW(wide(name), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            file_ = reinterpret_cast<qintptr>(file);
            name_ = name;
            // Its rights are the folder's, as any program's new file's; a
            // replaced file keeps its own (replaceTarget).
            return PdfSaveResult::saved();
        }
        if (::GetLastError() != ERROR_FILE_EXISTS)
            return failed(errnoOf(::GetLastError()));
    }
    return failed(EIO);
}

qint64 ReplacementFile::readAt(char* data, qint64 size, qint64 offset) {
    OVERLAPPED where = at(offset);
    DWORD got = 0;
    if (::ReadFile(handleOf(file_), data, chunk(size), &got, &where))
        return got;
    if (::GetLastError() == ERROR_HANDLE_EOF)
        return 0;
    error_ = errnoOf(::GetLastError());
    return -1;
}

qint64 ReplacementFile::writeAt(const char* data, qint64 size, qint64 offset) {
    OVERLAPPED where = at(offset);
    DWORD put = 0;
    if (::WriteFile(handleOf(file_), data, chunk(size), &put, &where))
        return put;
    error_ = errnoOf(::GetLastError());
    return -1;
}

qint64 ReplacementFile::size() const {
    LARGE_INTEGER size{};
    return ::GetFileSizeEx(handleOf(file_), &size) ? qint64(size.QuadPart) : -1;
}

PdfSaveResult ReplacementFile::sync() {
    return ::FlushFileBuffers(handleOf(file_)) ? PdfSaveResult::saved() : failed(errnoOf(::GetLastError()));
}

PdfSaveResult ReplacementFile::replaceTarget() {
    // Windows renames no file that is open: the handle goes first.
    ::CloseHandle(handleOf(file_));
    file_ = -1;
    // ReplaceFileW keeps the replaced file's attributes and rights; a new name
    // is a move.
    const bool moved = replacing_
                           ? ::ReplaceFileW(wide(target_), wide(name_), nullptr, 0, nullptr, nullptr) != 0
                           : ::MoveFileExW(wide(name_), wide(target_), MOVEFILE_WRITE_THROUGH) != 0;
    if (!moved)
        return failed(errnoOf(::GetLastError()));
    kept_ = true;
    return PdfSaveResult::saved();
}
