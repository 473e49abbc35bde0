/*
 * Turns the outcome of a save into user text: reasonText picks the words for the reason, asking
 * systemReason when an errno is held, and messageFor adds the path.
 */
#include "report/PdfSaveResult.h"

#include <QDir>
#include <cerrno>
#include <cstring>

namespace {

QString systemReason(int error) {
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    // Not every platform defines EDQUOT; an exhausted quota is worded like a full disk.
    case EDQUOT:
#endif
        return QStringLiteral("磁盘空间不足");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入这个文件或文件夹的权限");
    case EROFS:
        return QStringLiteral("磁盘是只读的");
    case EFBIG:
        return QStringLiteral("文件超过了允许的大小");
    case ENAMETOOLONG:
        return QStringLiteral("文件名太长");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("文件夹不存在");
    case EISDIR:
        return QStringLiteral("这是一个文件夹");
    case EIO:
        return QStringLiteral("磁盘读写出错");
    default:
        // Codes without wording of their own show the system's text, decoded from the local
        // encoding.
        return QStringLiteral("写入出错（%1）").arg(QString::fromLocal8Bit(::strerror(error)));
    }
}

} // namespace

QString PdfSaveResult::reasonText() const {
    switch (reason_) {
    case Reason::None:
        return {};
    case Reason::System:
        return systemReason(error_);
    case Reason::OwnerNotKept:
        return QStringLiteral("文件属于其他用户，替换后无法保留它的所有者");
    case Reason::Incomplete:
        return QStringLiteral("写出的文件不完整");
    case Reason::PagesNotPainted:
        return QStringLiteral("页面未能生成");
    }
    return {};
}

QString PdfSaveResult::messageFor(const QString& path) const {
    // Both values go in with a single arg call, so a "%1" or "%2" inside the path stays literal
    // instead of being replaced.
    return QStringLiteral("PDF文件保存失败：%1（%2）").arg(reasonText(), QDir::toNativeSeparators(path));
}
