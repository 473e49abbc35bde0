// refhost_skin_composer OUTPUT_FOLDER ICON_THEME: writes the skin pictures.
#include "SkinComposer.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

using refhost::skin::SkinComposer;

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv); // fonts for the drawn calendar marks
    const QStringList args = app.arguments();
    // The count includes the program name, so exactly two arguments are required; options that Qt
    // itself consumes, such as -platform, are already gone from the list.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: refhost_skin_composer OUTPUT_FOLDER ICON_THEME\n");
        return 2;
    }
    const QDir out(args[1]);
    // An existing folder counts as success, so a repeated run can write into the same place.
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "refhost_skin_composer: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    SkinComposer composer(args[2]);
    // The && chain stops at the first failed save, and the pictures after it are then not even
    // composed.
    const bool written =
        SkinComposer::save(composer.banner(), out.filePath(QStringLiteral("banner.png"))) &&
        SkinComposer::save(composer.toolBar(), out.filePath(QStringLiteral("toolbar.png")),
                           SkinComposer::ToolBarCell) &&
        SkinComposer::save(composer.buttons(), out.filePath(QStringLiteral("buttons.png")),
                           SkinComposer::ButtonCell) &&
        SkinComposer::save(composer.reminderIcon(), out.filePath(QStringLiteral("reminder.png"))) &&
        SkinComposer::save(composer.moduleIcon(), out.filePath(QStringLiteral("module.png")));
    if (!written) {
        std::fprintf(stderr, "refhost_skin_composer: cannot write into %s\n", qPrintable(out.path()));
        return 1;
    }
    // The composer gathers missing names while it composes, so they are read only after the last
    // picture. Placeholders are reported but leave the exit code at 0.
    for (const QString& name : composer.missing())
        std::fprintf(stderr, "refhost_skin_composer: icon %s not found in %s, drawn as a placeholder\n",
                     qPrintable(name), qPrintable(args[2]));
    return 0;
}
