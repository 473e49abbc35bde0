// Reads a PDF file back before it may replace another: the end-of-file marker,
// the cross-reference table that startxref points to, and every object that
// table names at its offset. A file cut anywhere fails one of these.
#pragma once

#include <QByteArray>

class ReplacementFile;

class PdfFileCheck {
public:
    // file is read at offsets; size is what the writer wrote, which the file
    // must have exactly.
    static bool complete(ReplacementFile& file, qint64 size);
    // The same on bytes in memory.
    static bool complete(const QByteArray& pdf);
};
