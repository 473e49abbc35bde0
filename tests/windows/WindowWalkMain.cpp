// schedule-windows-walk: a Qt host that opens the module's window on a
// connection of its own and walks through it (WindowWalk).
//   schedule-windows-walk store|print|delete HOST:PORT DATABASE TITLE PICTURES
// Exit 0 when every step was taken; the run checks the server after it.
#include "WindowWalk.h"

#include "HostCore.h"
#include "ModuleLibrary.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    refhost::useChineseTexts();
    const QStringList args = QCoreApplication::arguments().mid(1);
    const QStringList server = args.value(1).split(QLatin1Char(':'));
    const QStringList errands = {QStringLiteral("store"), QStringLiteral("print"), QStringLiteral("delete")};
    if (args.size() != 5 || !errands.contains(args[0]) || server.size() != 2) {
        std::fprintf(stderr,
                     "usage: schedule-windows-walk store|print|delete HOST:PORT DATABASE TITLE PICTURES\n");
        return 2;
    }
    ModuleLibrary module;
    QString error;
    if (!module.load(&error)) {
        std::fprintf(stderr, "schedule-windows-walk: %s\n", error.toUtf8().constData());
        return 3;
    }
    const auto open = module.resolve<ModuleLibrary::OpenFn>("外部接口_日程管理", &error);
    if (!open) {
        std::fprintf(stderr, "schedule-windows-walk: %s\n", error.toUtf8().constData());
        return 3;
    }
    refhost::ConnectionParams params = refhost::privateServerParams(args[2]);
    params.socket.clear();
    params.host = server[0];
    params.port = server[1].toInt();
    MYSQL* connection = refhost::openConnection(params);
    if (!connection)
        return 1;
    const WindowWalk::Errand errand[] = {WindowWalk::Errand::Store, WindowWalk::Errand::Print,
                                         WindowWalk::Errand::Delete};
    const WindowWalk walk(errand[errands.indexOf(args[0])], args[3], args[4]);
    open(reinterpret_cast<std::intptr_t>(connection), "1001", "008");
    refhost::closeConnection(connection);
    return walk.finished() ? 0 : 1;
}
