/*
 * Loads a picture strip from disk and cuts numbered cells out of it. load() first empties the
 * group, then takes the decoded sheet from a list shared by the whole process, and sets the
 * geometry only after the checks pass, so a failed load leaves the count at 0. image() depends on
 * that: its range test then turns every number away before the column count is used as a divisor.
 */
#include "widgets/ImageGroup.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QMutex>
#include <QRegularExpression>

namespace {

// Windows open with the same skin files again and again; decoding a sheet costs
// far more than reading its bytes, so a sheet is decoded again only when its
// bytes differ from the last ones seen under that path.
struct DecodedSheet {
    QString path;
    QByteArray bytes;
    QImage sheet;
};

constexpr qsizetype keptSheets = 8;

QImage decodedSheet(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();

    // The lock is held through decoding as well, so two threads asking for the same new sheet
    // decode it once.
    static QMutex mutex;
    static QList<DecodedSheet> kept; // the latest first
    const QMutexLocker lock(&mutex);
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (kept[i].path == path && kept[i].bytes == bytes) {
            kept.move(i, 0);
            return kept.first().sheet;
        }
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage sheet = reader.read();
    // One path keeps one entry. A failed decode is stored too, as a null image, so the same
    // unreadable bytes are not decoded again while the entry lasts.
    kept.removeIf([&](const DecodedSheet& d) { return d.path == path; });
    kept.prepend(DecodedSheet{path, bytes, sheet});
    if (kept.size() > keptSheets)
        kept.removeLast();
    return sheet;
}

} // namespace

ImageGroup::ImageGroup(const QString& path) {
    load(path);
}

bool ImageGroup::load(const QString& path) {
    sheet_ = QImage();
    cell_ = QSize();
    columns_ = 0;
    count_ = 0;
    path_ = path;

    const QImage sheet = decodedSheet(path);
    if (sheet.isNull())
        return false;

    QSize cell(sheet.height(), sheet.height());
    static const QRegularExpression sizePattern(QStringLiteral("^\\s*(\\d+)\\s*[xX]\\s*(\\d+)\\s*$"));
    const QRegularExpressionMatch match = sizePattern.match(sheet.text(QStringLiteral("ImageGroupCell")));
    if (match.hasMatch())
        cell = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    if (cell.width() <= 0 || cell.height() <= 0 || cell.width() > sheet.width() ||
        cell.height() > sheet.height())
        return false;

    sheet_ = sheet;
    cell_ = cell;
    // Whole cells only: a 100x32 sheet with 16x16 cells gives 6 columns and 12 cells, and the last
    // 4 pixels of each row are unused.
    columns_ = sheet.width() / cell.width();
    count_ = columns_ * (sheet.height() / cell.height());
    return true;
}

QImage ImageGroup::image(int number) const {
    if (number < 0 || number >= count_)
        return {};
    // With 6 columns of 16x16 cells, number 8 is column 2 of row 1, at x = 32, y = 16.
    const int x = (number % columns_) * cell_.width();
    const int y = (number / columns_) * cell_.height();
    return sheet_.copy(x, y, cell_.width(), cell_.height());
}

QPixmap ImageGroup::picture(int number) const {
    const QImage cell = image(number);
    return cell.isNull() ? QPixmap() : QPixmap::fromImage(cell);
}
