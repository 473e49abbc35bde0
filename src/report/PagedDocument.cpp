#include "report/PagedDocument.h"

#include "report/PdfTextRepair.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <cstdio>
#include <sys/stat.h>
#if defined(_WIN32)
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

bool PagedDocument::writePdf(const QString& path) const {
    const QFileInfo target(path);
    QTemporaryFile file(QDir(target.absolutePath())
                            .filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX")));
    if (!file.open())
        return false;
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
        return false;
    {
        // The writer does not look at what its writes answer: the file does.
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("schedule"));
        writer.setTitle(title());
        if (!paintAll(writer))
            return false;
    } // the document is complete once the writer has gone
    if (file.error() != QFileDevice::NoError || !file.flush())
        return false;
    if (!PdfTextRepair::repairDevice(file) || !file.flush() || file.error() != QFileDevice::NoError)
        return false;
        // The data on the disk before the name: a crash leaves the old file or the new one.
#if defined(_WIN32)
    if (::_commit(file.handle()) != 0)
        return false;
#else
    if (::fsync(file.handle()) != 0)
        return false;
#endif
    file.close();
    if (file.error() != QFileDevice::NoError)
        return false;
#if defined(_WIN32)
    // rename() on Windows refuses a target that exists; this replaces it in one step.
    const QString from = QDir::toNativeSeparators(file.fileName());
    const QString to = QDir::toNativeSeparators(target.absoluteFilePath());
    if (MoveFileExW(reinterpret_cast<LPCWSTR>(from.utf16()), reinterpret_cast<LPCWSTR>(to.utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0)
        return false;
#else
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return false;
#endif
    file.setAutoRemove(false);
    return true;
}
