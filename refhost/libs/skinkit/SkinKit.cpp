// skinkit: the host's skin, a light blue-grey theme composed at build time.
#include "HostCore.h"

#include <QColor>
#include <QFileInfo>

using namespace refhost;

namespace {

const QColor background(0xee, 0xf3, 0xf9);
const QColor border(0x9f, 0xb3, 0xcc);

// Colours cross the boundary as 0x00BBGGRR.
int packed(const QColor& colour) {
    // Red lands in the low byte: background (0xee, 0xf3, 0xf9) becomes 0x00f9f3ee.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// Answers the absolute path of a picture in the skin folder of the share directory. When no such
// file exists it gives a diagnostic and answers an empty text, so callers must cope with an empty
// path.
const char* skinFile(const char* fn, const char* name) {
    const QString path = shareDirectory() + QStringLiteral("/skin/") + QString::fromLatin1(name);
    QString answer;
    if (QFileInfo(path).isFile())
        answer = QFileInfo(path).absoluteFilePath();
    else
        diagnostic(QStringLiteral("%1: skin picture missing: %2").arg(QString::fromUtf8(fn), path));
    journal(fn, {}, answer);
    // toGbk() yields a temporary whose bytes would be gone after the return, so the pointer handed
    // out is the one keepReturned() supplies.
    return keepReturned(fn, toGbk(answer));
}

// The journal gets the packed number, the same one the caller receives.
int colour(const char* fn, const QColor& value) {
    const int answer = packed(value);
    journal(fn, {}, answer);
    return answer;
}

} // namespace

HOST_EXPORT const char* HOST_CALL 外部接口_界面色_取子窗口图片() {
    return skinFile("外部接口_界面色_取子窗口图片", "banner.png");
}

HOST_EXPORT const char* HOST_CALL 外部接口_界面色_取工具条图片组() {
    return skinFile("外部接口_界面色_取工具条图片组", "toolbar.png");
}

HOST_EXPORT const char* HOST_CALL 外部接口_界面色_取超级按钮图片组() {
    return skinFile("外部接口_界面色_取超级按钮图片组", "buttons.png");
}

HOST_EXPORT int HOST_CALL 外部接口_界面色_取背景颜色() {
    return colour("外部接口_界面色_取背景颜色", background);
}

HOST_EXPORT int HOST_CALL 外部接口_界面色_取边框颜色() {
    return colour("外部接口_界面色_取边框颜色", border);
}
