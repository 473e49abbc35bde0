// A picture strip of equal cells, numbered from 0 left to right, top to bottom.
// The cell size is the PNG text key "ImageGroupCell" = "WxH"; without it the cells
// are squares as high as the file.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class ImageGroup {
public:
    ImageGroup() = default;
    explicit ImageGroup(const QString& path);

    // False (and an empty group) for an unreadable file or an unusable cell size.
    bool load(const QString& path);
    bool isNull() const { return count_ == 0; }
    int count() const { return count_; }
    QSize cellSize() const { return cell_; }
    QString path() const { return path_; }

    // A null image / pixmap for a number out of range or an empty group.
    QImage image(int number) const;
    QPixmap picture(int number) const;

private:
    QImage sheet_;
    QSize cell_;
    int columns_ = 0;
    int count_ = 0;
    QString path_;
};
