#include "report/internal/ReplacementFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int descriptorOf(qintptr file) {
    return int(file);
}

// A call again while a signal interrupted it; its answer, or -1 with errno.
template <typename Call> ssize_t uninterrupted(Call call) {
    for (;;) {
        const ssize_t answer = call();
        if (answer >= 0 || errno != EINTR)
            return answer;
    }
}

} // namespace

ReplacementFile::ReplacementFile(const QString& target) : target_(QFileInfo(target).absoluteFilePath()) {}

ReplacementFile::~ReplacementFile() {
    if (file_ < 0)
        return;
    ::close(descriptorOf(file_));
    if (!kept_)
        ::unlink(QFile::encodeName(name_).constData());
}

PdfSaveResult ReplacementFile::failed(int error) {
    error_ = error;
    return PdfSaveResult::failedWith(error);
}

PdfSaveResult ReplacementFile::open() {
    const QByteArray target = QFile::encodeName(target_);
    struct stat replaced {};
    replacing_ = ::stat(target.constData(), &replaced) == 0;
    if (!replacing_ && errno != ENOENT)
        return failed(errno);
    if (replacing_) {
        if (S_ISDIR(replaced.st_mode))
            return failed(EISDIR);
        // A file the user could not write in place is not replaced either.
        if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
            return failed(errno);
    }
    // A short name of its own, so any name the folder allows can be replaced.
    QByteArray name = QFile::encodeName(
        QDir(QFileInfo(target_).absolutePath()).filePath(QStringLiteral(".schedule-pdf-XXXXXX")));
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0)
        return failed(errno);
    file_ = descriptor;
    name_ = QFile::decodeName(name);

    struct stat written {};
    if (::fstat(descriptor, &written) != 0)
        return failed(errno);
    mode_t mode = 0;
    if (replacing_) {
        if (replaced.st_uid != written.st_uid || replaced.st_gid != written.st_gid) {
            if (::fchown(descriptor, replaced.st_uid, replaced.st_gid) != 0) {
                error_ = errno;
                return PdfSaveResult::failedFor(PdfSaveResult::Reason::OwnerNotKept);
            }
        }
        mode = replaced.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // After the owner: a change of owner clears the set-id bits.
    if (::fchmod(descriptor, mode) != 0)
        return failed(errno);
    return PdfSaveResult::saved();
}

qint64 ReplacementFile::readAt(char* data, qint64 size, qint64 offset) {
    const ssize_t got =
        uninterrupted([&] { return ::pread(descriptorOf(file_), data, size_t(size), off_t(offset)); });
    if (got < 0)
        error_ = errno;
    return got;
}

qint64 ReplacementFile::writeAt(const char* data, qint64 size, qint64 offset) {
    const ssize_t put =
        uninterrupted([&] { return ::pwrite(descriptorOf(file_), data, size_t(size), off_t(offset)); });
    if (put < 0)
        error_ = errno;
    return put;
}

qint64 ReplacementFile::size() const {
    struct stat status {};
    return ::fstat(descriptorOf(file_), &status) == 0 ? qint64(status.st_size) : -1;
}

PdfSaveResult ReplacementFile::sync() {
    return ::fsync(descriptorOf(file_)) == 0 ? PdfSaveResult::saved() : failed(errno);
}

PdfSaveResult ReplacementFile::replaceTarget() {
    // rename keeps the new file's owner and mode, which open() took over.
    if (::rename(QFile::encodeName(name_).constData(), QFile::encodeName(target_).constData()) != 0)
        return failed(errno);
    kept_ = true;
    // The new name on the disk too; the file is saved whatever this answers.
    if (const int folder = ::open(QFile::encodeName(QFileInfo(target_).absolutePath()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return PdfSaveResult::saved();
}
