// refhost_screenshots FOLDER: opens the host's windows offscreen and saves a
// picture of each (message box, filter scheme chooser, reminder, about, help).
#include "HostDialogs.h"
#include "HostWindowEnvironment.h"
#include "MessageCatalogue.h"
#include "ModalAnswerer.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

using namespace refhost::dialogs;

namespace {

// Opens the host's message boxes, scheme chooser, reminder, about box and help window one after
// another and saves a picture of each. The modal ones go through grabModal, which prepares an
// answerer, opens the window and has the answerer picture and close it, so that the opening call
// can return. The help window does not block, so main looks for it among the top-level windows
// afterwards. The results are gathered in one flag for the exit code.
bool grabTo(QWidget* window, const QString& path) {
    window->repaint();
    const bool saved = window->grab().save(path);
    std::fprintf(stderr, "%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
    return saved;
}

// Grabs the next modal window, then closes it with Escape.
bool grabModal(const QString& path, const std::function<void()>& open) {
    bool saved = false;
    // The answerer must exist before open() is called, as open() blocks until the window is gone.
    // If no modal window turns up, the callback does not run and the result stays false.
    ModalAnswerer answerer([&](QWidget* window) {
        saved = grabTo(window, path);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(window, &escape);
        // A window that ignores Escape is closed directly, since open() would otherwise not
        // return.
        if (window->isVisible())
            window->close();
    });
    open();
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    // Runs before QApplication, which reads its platform settings when constructed.
    prepareHostWindowEnvironment();
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    QDir().mkpath(out.path());

    bool ok = grabModal(out.filePath(QStringLiteral("message-delete.png")),
                        [] { messageBox(QStringLiteral("001_1000_00026"), QString()); });
    // The &= operator does not short-circuit, so the remaining pictures are taken even after one
    // has failed.
    ok &= grabModal(out.filePath(QStringLiteral("message-input.png")), [] {
        messageBox(QStringLiteral("001_1000_00060"), QStringLiteral("结束时间必须大于开始时间。"));
    });
    ok &= grabModal(out.filePath(QStringLiteral("message-open.png")),
                    [] { messageBox(QStringLiteral("001_008_00002"), QString()); });
    ok &= grabModal(out.filePath(QStringLiteral("message-unreachable.png")), [] {
        messageBox(QStringLiteral("001_002_00001"), QStringLiteral("无法连接数据库服务器，请稍后再试。"));
    });
    // The longest single line of the catalogue, with the longest extra text.
    refhost::CatalogueEntry longest;
    // Texts with a line break are skipped, because the aim is the widest single line. The
    // comparison is strict, so of two equally long texts the first is kept.
    for (const refhost::CatalogueEntry& entry : refhost::MessageCatalogue::instance().entries())
        if (!entry.text.contains(QLatin1Char('\n')) && entry.text.size() > longest.text.size())
            longest = entry;
    // Capturing by reference is fine here, as grabModal calls the function before it returns.
    ok &= grabModal(out.filePath(QStringLiteral("message-longest.png")),
                    [&] { messageBox(longest.id, QStringLiteral("日程密码，密码不能包含空格。")); });
    ok &= grabModal(out.filePath(QStringLiteral("filter-schemes.png")), [] {
        chooseScheme({{QStringLiteral("008_001_01"), QStringLiteral("我的日程"),
                       QStringLiteral("`职工编号`='0001'"), true},
                      {QStringLiteral("008_001_02"), QStringLiteral("本月工作事务"),
                       QStringLiteral("`事务类型`='0' AND `日志日期` LIKE '2024年5月%'"), false},
                      {QStringLiteral("008_001_03"), QStringLiteral("关注的日程"),
                       QStringLiteral("`是否关注`='真'"), false}});
    });
    ok &= grabModal(out.filePath(QStringLiteral("notification.png")), [] {
        notification(QStringLiteral("部门例会"),
                     QStringLiteral("2024年5月6日 09:00——10:00\r\n三楼会议室，请带上周报。"));
    });
    ok &= grabModal(out.filePath(QStringLiteral("about.png")),
                    [] { about(QStringLiteral("日程提醒"), QStringLiteral("2.0.00.06.1228")); });
    // This call returns with the window still open, so the picture is taken and the window closed
    // by hand, without the answerer.
    help(QStringLiteral("008_01"), QStringLiteral("008"));
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("帮助窗口") && window->isVisible()) {
            // Closing comes after the grab, because the search accepts only visible windows.
            ok &= grabTo(window, out.filePath(QStringLiteral("help.png")));
            window->close();
        }
    return ok ? 0 : 1;
}
