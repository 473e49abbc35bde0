/*
 * Cuts a picture sheet into equal cells: load works out the grid, and image and picture copy one
 * cell out of it by number.
 */
#include "widgets/ImageGroup.h"

#include "widgets/SkinPictureCache.h"

#include <QRegularExpression>

ImageGroup::ImageGroup(const QString& path) {
    load(path);
}

bool ImageGroup::load(const QString& path) {
    // Emptied first, so every failed return below leaves a group with count 0.
    sheet_ = QImage();
    cell_ = QSize();
    columns_ = 0;
    count_ = 0;
    path_ = path;

    const QImage sheet = SkinPictureCache::shared().decoded(path);
    if (sheet.isNull())
        return false;

    QSize cell(sheet.height(), sheet.height());
    static const QRegularExpression sizePattern(QStringLiteral("^\\s*(\\d+)\\s*[xX]\\s*(\\d+)\\s*$"));
    const QRegularExpressionMatch match = sizePattern.match(sheet.text(QStringLiteral("ImageGroupCell")));
    // Digits too large for an int convert to 0, which the size check below turns down.
    if (match.hasMatch())
        cell = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    if (cell.width() <= 0 || cell.height() <= 0 || cell.width() > sheet.width() ||
        cell.height() > sheet.height())
        return false;

    sheet_ = sheet;
    cell_ = cell;
    columns_ = sheet.width() / cell.width();
    // Whole cells only: a 100x40 sheet of 16x16 cells gives 6 columns and 2 rows, so 12 cells.
    // Number 7 then starts at x 16, y 16.
    count_ = columns_ * (sheet.height() / cell.height());
    return true;
}

QImage ImageGroup::image(int number) const {
    if (number < 0 || number >= count_)
        return {};
    const int x = (number % columns_) * cell_.width();
    const int y = (number / columns_) * cell_.height();
    return sheet_.copy(x, y, cell_.width(), cell_.height());
}

QPixmap ImageGroup::picture(int number) const {
    const QImage cell = image(number);
    return cell.isNull() ? QPixmap() : QPixmap::fromImage(cell);
}
