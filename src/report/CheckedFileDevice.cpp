#include "report/internal/CheckedFileDevice.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

CheckedFileDevice::CheckedFileDevice(int descriptor, QObject* parent)
    : QIODevice(parent), descriptor_(descriptor) {
    // Unbuffered: every write reaches writeData at once, so its answer is the file's.
    open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

qint64 CheckedFileDevice::size() const {
    struct stat status {};
    return ::fstat(descriptor_, &status) == 0 ? qint64(status.st_size) : 0;
}

qint64 CheckedFileDevice::readData(char* data, qint64 maxSize) {
    if (failed())
        return -1;
    for (;;) {
        const ssize_t got = ::pread(descriptor_, data, size_t(maxSize), off_t(pos()));
        if (got >= 0)
            return got;
        if (errno != EINTR) {
            failure_ = errno;
            setErrorString(QString::fromLocal8Bit(::strerror(failure_)));
            return -1;
        }
    }
}

qint64 CheckedFileDevice::writeData(const char* data, qint64 size) {
    if (failed())
        return -1;
    qint64 written = 0;
    while (written < size) {
        const ssize_t put =
            ::pwrite(descriptor_, data + written, size_t(size - written), off_t(pos() + written));
        if (put > 0) {
            written += put;
            continue;
        }
        if (put < 0 && errno == EINTR)
            continue;
        // A write of nothing without an error would loop for ever: count it as a full disk.
        failure_ = put < 0 ? errno : ENOSPC;
        setErrorString(QString::fromLocal8Bit(::strerror(failure_)));
        return -1;
    }
    end_ = std::max(end_, pos() + written);
    return written;
}
