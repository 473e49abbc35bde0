#include "report/PagedDocument.h"

#if !defined(_WIN32)
#include "report/internal/CheckedFileDevice.h"
#endif
#include "report/internal/PdfFileCheck.h"
#include "report/internal/PdfTextRepair.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#if defined(_WIN32)
#include <QTemporaryFile>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

bool PagedDocument::paintAll(QPagedPaintDevice& device) const {
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF target(0, 0, device.width(), device.height());
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0 && !device.newPage())
            return false;
        paintPage(painter, page, target);
    }
    return painter.end();
}

#if defined(_WIN32)

PdfSaveResult PagedDocument::writePdf(const QString& path) const {
    // Windows keeps the earlier writer: its file API answers no errno to name.
    const PdfSaveResult failed = PdfSaveResult::failedWith(EIO);
    const QFileInfo target(path);
    QTemporaryFile file(QDir(target.absolutePath())
                            .filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX")));
    if (!file.open())
        return failed;
    // A new file gets the mode any program's would; one replaced keeps its own.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const QFileDevice::Permissions mode =
        target.exists()
            ? target.permissions()
            : QFileDevice::Permissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                       QFileDevice::ReadOther | QFileDevice::WriteOther) &
                  ~QFileDevice::Permissions(((mask & 0700) << 6) | ((mask & 070) << 1) | (mask & 07));
    if (!file.setPermissions(mode))
        return failed;
    {
        // The writer does not look at what its writes answer: the file does.
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("schedule"));
        writer.setTitle(title());
        if (!paintAll(writer))
            return failed;
    } // the document is complete once the writer has gone
    if (file.error() != QFileDevice::NoError || !file.flush())
        return failed;
    if (!PdfTextRepair::repairDevice(file) || !file.flush() || file.error() != QFileDevice::NoError)
        return failed;
        // The data on the disk before the name: a crash leaves the old file or the new one.
#if defined(_WIN32)
    if (::_commit(file.handle()) != 0)
        return failed;
#else
    if (::fsync(file.handle()) != 0)
        return failed;
#endif
    file.close();
    if (file.error() != QFileDevice::NoError)
        return failed;
#if defined(_WIN32)
    // rename() on Windows refuses a target that exists; this replaces it in one step.
    const QString from = QDir::toNativeSeparators(file.fileName());
    const QString to = QDir::toNativeSeparators(target.absoluteFilePath());
    if (MoveFileExW(reinterpret_cast<LPCWSTR>(from.utf16()), reinterpret_cast<LPCWSTR>(to.utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0)
        return failed;
#else
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return failed;
#endif
    file.setAutoRemove(false);
    return PdfSaveResult::saved();
}

#else

namespace {

// The temporary file beside the target: removed unless it became the target.
class TemporaryPdf {
public:
    explicit TemporaryPdf(const QString& folder)
        : name_(QFile::encodeName(QDir(folder).filePath(QStringLiteral(".schedule-pdf-XXXXXX")))) {
        // A short name of its own, so any name the folder allows can be replaced.
        descriptor_ = ::mkostemp(name_.data(), O_CLOEXEC);
        error_ = descriptor_ < 0 ? errno : 0;
    }
    ~TemporaryPdf() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        if (!kept_ && descriptor_ >= 0)
            ::unlink(name_.constData());
    }
    TemporaryPdf(const TemporaryPdf&) = delete;
    TemporaryPdf& operator=(const TemporaryPdf&) = delete;

    int descriptor() const { return descriptor_; }
    int openError() const { return error_; }
    const char* name() const { return name_.constData(); }
    void keep() { kept_ = true; }

private:
    QByteArray name_;
    int descriptor_ = -1;
    int error_ = 0;
    bool kept_ = false;
};

PdfSaveResult failedNow() {
    return PdfSaveResult::failedWith(errno);
}

// The replaced file's owner and mode on the new one, or a refusal where the
// owner cannot be kept; a new file gets the mode any program's would.
PdfSaveResult takeOverAttributes(int descriptor, const struct stat* replaced) {
    struct stat written {};
    if (::fstat(descriptor, &written) != 0)
        return failedNow();
    mode_t mode = 0;
    if (replaced) {
        if (replaced->st_uid != written.st_uid || replaced->st_gid != written.st_gid) {
            if (::fchown(descriptor, replaced->st_uid, replaced->st_gid) != 0)
                return PdfSaveResult::failedFor(PdfSaveResult::Reason::OwnerNotKept);
        }
        mode = replaced->st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // After the owner: a change of owner clears the set-id bits.
    if (::fchmod(descriptor, mode) != 0)
        return failedNow();
    return PdfSaveResult::saved();
}

} // namespace

PdfSaveResult PagedDocument::writePdf(const QString& path) const {
    const QFileInfo target(path);
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    struct stat replaced {};
    const bool replacing = ::stat(targetName.constData(), &replaced) == 0;
    if (!replacing && errno != ENOENT)
        return failedNow();
    if (replacing) {
        if (S_ISDIR(replaced.st_mode))
            return PdfSaveResult::failedWith(EISDIR);
        // A file the user could not write in place is not replaced either.
        if (::faccessat(AT_FDCWD, targetName.constData(), W_OK, AT_EACCESS) != 0)
            return failedNow();
    }
    TemporaryPdf temporary(target.absolutePath());
    if (temporary.descriptor() < 0)
        return PdfSaveResult::failedWith(temporary.openError());
    if (const PdfSaveResult taken =
            takeOverAttributes(temporary.descriptor(), replacing ? &replaced : nullptr);
        !taken)
        return taken;
    CheckedFileDevice file(temporary.descriptor());
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("schedule"));
        writer.setTitle(title());
        if (!paintAll(writer))
            return file.failed() ? PdfSaveResult::failedWith(file.failure())
                                 : PdfSaveResult::failedFor(PdfSaveResult::Reason::PagesNotPainted);
    } // the document is complete once the writer has gone
    if (file.failed())
        return PdfSaveResult::failedWith(file.failure());
    if (!PdfTextRepair::repairDevice(file))
        return file.failed() ? PdfSaveResult::failedWith(file.failure())
                             : PdfSaveResult::failedFor(PdfSaveResult::Reason::Incomplete);
    // The data on the disk before the name: a crash leaves the old file or the new one.
    if (::fsync(temporary.descriptor()) != 0)
        return failedNow();
    if (!PdfFileCheck::complete(temporary.descriptor(), file.end()))
        return PdfSaveResult::failedFor(PdfSaveResult::Reason::Incomplete);
    if (::rename(temporary.name(), targetName.constData()) != 0)
        return failedNow();
    temporary.keep();
    // The new name on the disk too; the file is saved whatever this answers.
    if (const int folder =
            ::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return PdfSaveResult::saved();
}

#endif
