#include "report/internal/CheckedFileDevice.h"

#include "report/internal/ReplacementFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

CheckedFileDevice::CheckedFileDevice(ReplacementFile& file, QObject* parent)
    : QIODevice(parent), file_(file) {
    // Unbuffered: every write reaches writeData at once, so its answer is the file's.
    open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

qint64 CheckedFileDevice::size() const {
    return std::max<qint64>(file_.size(), 0);
}

void CheckedFileDevice::fail(int error) {
    failure_ = error;
    setErrorString(QString::fromLocal8Bit(::strerror(failure_)));
}

qint64 CheckedFileDevice::readData(char* data, qint64 maxSize) {
    if (failed())
        return -1;
    const qint64 got = file_.readAt(data, maxSize, pos());
    if (got < 0)
        fail(file_.error());
    return got;
}

qint64 CheckedFileDevice::writeData(const char* data, qint64 size) {
    if (failed())
        return -1;
    qint64 written = 0;
    while (written < size) {
        const qint64 put = file_.writeAt(data + written, size - written, pos() + written);
        if (put > 0) {
            written += put;
            continue;
        }
        // A write of nothing without an error would loop for ever: count it as a full disk.
        fail(put < 0 ? file_.error() : ENOSPC);
        return -1;
    }
    end_ = std::max(end_, pos() + written);
    return written;
}
