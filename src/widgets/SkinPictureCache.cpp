/*
 * Reads the file on each request and compares its bytes with the kept entries, so a changed file
 * is noticed by content alone. A hit moves to the front and a miss is decoded and put there, which
 * leaves the longest unused entry last. The mutex guards the list.
 */
#include "widgets/SkinPictureCache.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QMutexLocker>

SkinPictureCache& SkinPictureCache::shared() {
    static SkinPictureCache cache;
    return cache;
}

QImage SkinPictureCache::decoded(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();

    const QMutexLocker lock(&mutex_);
    for (qsizetype i = 0; i < kept_.size(); ++i) {
        if (kept_[i].path == path && kept_[i].bytes == bytes) {
            kept_.move(i, 0);
            return kept_.first().picture;
        }
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage picture = reader.read();
    // The outdated entry for this path goes first, so a path has one entry at most; a ninth path
    // then drops the last.
    kept_.removeIf([&](const Kept& k) { return k.path == path; });
    kept_.prepend(Kept{path, bytes, picture});
    if (kept_.size() > keptPictures)
        kept_.removeLast();
    return picture;
}

void SkinPictureCache::release() {
    const QMutexLocker lock(&mutex_);
    kept_.clear();
}

qsizetype SkinPictureCache::keptCount() const {
    const QMutexLocker lock(&mutex_);
    return kept_.size();
}
