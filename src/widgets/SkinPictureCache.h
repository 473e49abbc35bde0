// The skin's pictures decoded once per process: windows open with the same skin
// files again and again, and decoding a sheet costs far more than reading its
// bytes, so a file is decoded again only when its bytes differ from the last
// ones seen under its path. The module empties it at unload, once its windows
// are gone and before the application it may have made.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QString>

class SkinPictureCache {
public:
    static SkinPictureCache& shared();

    // The picture in the file; a null image for a missing or unreadable one.
    QImage decoded(const QString& path);
    // Forgets every picture kept.
    void release();
    qsizetype keptCount() const;

private:
    struct Kept {
        QString path;
        QByteArray bytes;
        QImage picture;
    };
    static constexpr qsizetype keptPictures = 8;

    mutable QMutex mutex_;
    QList<Kept> kept_; // the latest first
};
