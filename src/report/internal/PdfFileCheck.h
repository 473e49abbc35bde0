// Reads a PDF file back before it may replace another: the end-of-file marker,
// the cross-reference table that startxref points to, and every object that
// table names at its offset. A file cut anywhere fails one of these.
#pragma once

#include <QByteArray>

class PdfFileCheck {
public:
    // descriptor is read with pread, its position untouched; size is what the
    // writer wrote, which the file must have exactly.
#if !defined(_WIN32)
    static bool complete(int descriptor, qint64 size);
#endif
    // The same on bytes in memory.
    static bool complete(const QByteArray& pdf);
};
