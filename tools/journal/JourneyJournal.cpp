// Records the reference host's journal of one journey through the schedule
// window on the demo data, the server's clock fixed: the opening, a month
// switch, a search and a report build (the print settings dialog's preview).
// The module is reached only through its exports and its controls only by their
// names, so the same program runs before and after a change inside the module;
// two runs' outputs compare line by line. Handles, database names, clock
// times and the build folder are masked. Pictures of the window after the month switch and after the
// search, and of the report's preview, go beside it (OUTPUT.*.png).
//   journey_journal OUTPUT
#include "HostJournal.h"
#include "TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <dlfcn.h>
#include <functional>

namespace {

using OpenFn = void (*)(std::intptr_t, const char*, const char*);

QWidget* visibleTopLevel(const std::function<bool(QWidget*)>& match) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && match(widget))
            return widget;
    return nullptr;
}

QWidget* scheduleWindow() {
    return visibleTopLevel(
        [](QWidget* w) { return w->findChild<QLineEdit*>(QStringLiteral("编辑框_年份")) != nullptr; });
}

QWidget* titled(const QString& title) {
    return visibleTopLevel([&](QWidget* w) { return w->windowTitle() == title; });
}

template <class Control> Control* named(QWidget* parent, const char* name) {
    return parent ? parent->findChild<Control*>(QString::fromUtf8(name)) : nullptr;
}

// Clicked from a turn of the event loop of its own: a click that opens a modal
// window does not hold up the steps' timer.
void click(QAbstractButton* button) {
    if (button)
        QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}

// The tool bar's buttons are tool buttons with the command as their text.
QAbstractButton* toolBarButton(QWidget* window, const QString& text) {
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->text() == text || button->toolTip() == text)
            return button;
    return nullptr;
}

QString masked(QString line, const QString& database) {
    line.replace(database, QStringLiteral("<database>"));
    // The skin's files lie in the build folder, wherever the checkout is.
    static const QString build =
        QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath();
    line.replace(build, QStringLiteral("<build>"));
    static const QRegularExpression handles(QStringLiteral("\\b[0-9]{9,}\\b"));
    static const QRegularExpression times(QStringLiteral("[0-9]{1,2}:[0-9]{2}(:[0-9]{2})?"));
    static const QRegularExpression dates(QStringLiteral("[0-9]{4}-[0-9]{2}-[0-9]{2}"));
    line.replace(handles, QStringLiteral("<handle>"));
    line.replace(times, QStringLiteral("<time>"));
    line.replace(dates, QStringLiteral("<date>"));
    return line;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: journey_journal OUTPUT\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("REFHOST_HEADLESS", "1");
    qputenv("REFHOST_SERVER_TIME", "2026-12-16 10:00:00");
    // The print settings of this run only.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("SCHEDULE_HOST_DIR"))
        qputenv("SCHEDULE_HOST_DIR", SCHEDULE_LIBRARY_DIR);
    QApplication application(argc, argv);
    TestDatabase db(true);
    if (!db.ok())
        return 1;
    HostJournal journal;
    void* library = dlopen(SCHEDULE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    auto open = reinterpret_cast<OpenFn>(dlsym(library, "外部接口_日程管理"));

    const QString output = QString::fromLocal8Bit(argv[1]);
    QStringList done;
    QList<std::function<bool()>> steps = {
        [&] { return scheduleWindow() != nullptr; },
        [&] {
            auto* month = named<QComboBox>(scheduleWindow(), "组合框_月份");
            if (!month)
                return false;
            month->setCurrentIndex(10);
            emit month->activated(10);
            done << QStringLiteral("month");
            return true;
        },
        [&] {
            QWidget* window = scheduleWindow();
            window->grab().save(output + QStringLiteral(".month.png"));
            auto* box = named<QLineEdit>(window, "编辑框_查询");
            if (!box)
                return false;
            box->setText(QStringLiteral("会"));
            click(named<QAbstractButton>(window, "超级按钮_查询"));
            done << QStringLiteral("search");
            return true;
        },
        [&] {
            scheduleWindow()->grab().save(output + QStringLiteral(".search.png"));
            QAbstractButton* print = toolBarButton(scheduleWindow(), QStringLiteral("打印"));
            click(print);
            return print != nullptr;
        },
        [&] {
            QWidget* settings = visibleTopLevel([](QWidget* w) {
                return w->findChild<QAbstractButton*>(QStringLiteral("打印预览")) != nullptr;
            });
            if (!settings)
                return false;
            // Every column printed.
            auto* all = named<QAbstractButton>(settings, "打印列全选");
            if (all && !all->isChecked())
                QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(8, all->height() / 2));
            click(named<QAbstractButton>(settings, "打印预览"));
            done << QStringLiteral("report");
            return true;
        },
        [&] {
            QWidget* preview = titled(QStringLiteral("打印预览"));
            if (!preview)
                return false;
            done << QStringLiteral("preview");
            preview->grab().save(output + QStringLiteral(".preview.png"));
            click(named<QAbstractButton>(preview, "关闭"));
            return true;
        },
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != scheduleWindow())
                    w->close();
            if (QWidget* window = scheduleWindow())
                window->close();
            return true;
        },
    };
    qsizetype next = 0;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (next < steps.size() && steps[next]())
            ++next;
        if (qEnvironmentVariableIsSet("JOURNEY_DEBUG"))
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    std::fprintf(stderr, "step %d: %s \"%s\"\n", int(next), w->metaObject()->className(),
                                 qPrintable(w->windowTitle()));
        // A step that never comes true ends the journey instead of hanging it.
        if (++ticks > 400)
            for (QWidget* w : QApplication::topLevelWidgets())
                w->close();
    });
    timer.start();
    open(db.handle(), "1001", "008");
    timer.stop();

    QFile out(output);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    for (const QJsonObject& line : journal.lines())
        out.write(masked(QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact)), db.name())
                      .toUtf8() +
                  '\n');
    std::printf("steps: %s; %d journal lines\n", qPrintable(done.join(QLatin1Char(' '))),
                int(journal.lines().size()));
    return done.size() == 4 ? 0 : 1;
}
