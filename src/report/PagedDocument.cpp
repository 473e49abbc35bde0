/*
 * Drives a document's pages onto a paged device and saves them as a PDF through a replacement
 * file. writePdf paints, repairs the text maps, syncs, reads the result back and then replaces the
 * target; a step that fails returns its reason before the target is touched.
 */
#include "report/PagedDocument.h"

#include "report/internal/CheckedFileDevice.h"
#include "report/internal/PdfFileCheck.h"
#include "report/internal/PdfTextRepair.h"
#include "report/internal/ReplacementFile.h"

#include <QPainter>
#include <QPdfWriter>

bool PagedDocument::paintAll(QPagedPaintDevice& device) const {
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF target(0, 0, device.width(), device.height());
    for (int page = 0; page < pageCount(); ++page) {
        // A device starts with its first page open, so a new one is requested from the second page
        // on.
        if (page > 0 && !device.newPage())
            return false;
        paintPage(painter, page, target);
    }
    return painter.end();
}

PdfSaveResult PagedDocument::writePdf(const QString& path) const {
    ReplacementFile replacement(path);
    if (const PdfSaveResult opened = replacement.open(); !opened)
        return opened;
    CheckedFileDevice file(replacement);
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("schedule"));
        writer.setTitle(title());
        // A file error is reported ahead of a painting error, since a failed write can be what
        // stopped the painting.
        if (!paintAll(writer))
            return file.failed() ? PdfSaveResult::failedWith(file.failure())
                                 : PdfSaveResult::failedFor(PdfSaveResult::Reason::PagesNotPainted);
    } // the document is complete once the writer has gone
    if (file.failed())
        return PdfSaveResult::failedWith(file.failure());
    // The repair overwrites hex digits in place without changing the length, so the
    // cross-reference offsets and file.end() still hold. It precedes the sync so that its writes
    // reach the disk too.
    if (!PdfTextRepair::repairDevice(file))
        return file.failed() ? PdfSaveResult::failedWith(file.failure())
                             : PdfSaveResult::failedFor(PdfSaveResult::Reason::Incomplete);
    // The data on the disk before the name: a crash leaves the old file or the new one.
    if (const PdfSaveResult synced = replacement.sync(); !synced)
        return synced;
    if (!PdfFileCheck::complete(replacement, file.end()))
        return PdfSaveResult::failedFor(PdfSaveResult::Reason::Incomplete);
    return replacement.replaceTarget();
}
