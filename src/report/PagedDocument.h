// Pages that paint themselves one at a time: a report, a grid. The preview shows
// them, a printer or the PDF file takes them all, page by page, so no page is
// drawn before it is needed and none is kept once drawn.
#pragma once

#include "report/PdfSaveResult.h"

#include <QPageLayout>
#include <QString>

class QPainter;
class QPagedPaintDevice;
class QRectF;

class PagedDocument {
public:
    virtual ~PagedDocument() = default;

    virtual int pageCount() const = 0;
    // The paper; the document draws its own margins.
    virtual QPageLayout pageLayout() const = 0;
    // Paints page (0-based) into target, the whole page in the painter's current
    // coordinates. White paper is the caller's.
    virtual void paintPage(QPainter& painter, int page, const QRectF& target) const = 0;
    // The PDF's document title.
    virtual QString title() const { return QString(); }

    // Every page on a paged device (printer, PDF writer); false when painting
    // could not start or a page could not be added.
    bool paintAll(QPagedPaintDevice& device) const;
    // Writes a temporary file beside path, checks every write, syncs it, reads
    // it back and renames it into place, keeping what the system keeps of the
    // replaced file (owner and mode; on Windows its attributes and rights): on
    // any failure path is left as it was, with no partial file beside it.
    // A file the user may not write is not replaced.
    PdfSaveResult writePdf(const QString& path) const;
};
