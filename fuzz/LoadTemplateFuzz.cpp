// Any block of bytes given to the table's template loader: it answers true or
// false, never crashes or allocates without bound, and what it accepts saves
// to a block that loads again and saves the same. Inputs with an odd first byte are taken as a body and
// given a valid header and checksum, so the fuzzer gets past the checksum to the
// body's reader.
#include "report/ReportTable.h"

#include <QtEndian>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray wrapped(const QByteArray& body) {
    QByteArray block("RTBL");
    char raw[4];
    qToLittleEndian<quint16>(1, raw);
    block.append(raw, 2);
    qToLittleEndian<quint32>(quint32(body.size()), raw);
    block.append(raw, 4);
    block.append(body);
    qToLittleEndian<quint16>(qChecksum(body, Qt::ChecksumIso3309), raw);
    block.append(raw, 2);
    return block;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray block(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!block.isEmpty() && (block[0] & 1))
        block = wrapped(block.mid(1));
    ReportTable table;
    const TemplateLoad load = table.loadTemplate(block);
    // A refusal always points into the block and says why.
    if (!load && (load.offset() < 0 || load.offset() > block.size() || load.reasonText().isEmpty()))
        std::abort();
    if (load) {
        const QByteArray saved = table.saveTemplate();
        ReportTable again;
        if (!again.loadTemplate(saved) || again.saveTemplate() != saved)
            std::abort();
        table.insertColumns(1, 1);
        table.insertRow(1);
        table.merge({1, 1, 2, 2});
        table.setBorders({1, 1, table.rowCount(), table.columnCount()}, 0x3F);
    }
    return 0;
}
