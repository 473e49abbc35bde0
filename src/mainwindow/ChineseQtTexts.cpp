#include "mainwindow/internal/ChineseQtTexts.h"
#include "widgets/ChineseQtLocale.h"

#if defined(_WIN32)
#include "host/ModuleFolder.h"
#endif

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

bool ChineseQtTexts::install(QCoreApplication& application) {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China));
    // Owned by the application, so it goes when the module releases it.
    auto* qtTexts = new QTranslator(&application);
#if defined(Q_OS_WIN)
    // translations\ beside the module: the host's own folder is not ours to fill.
    const QString folder = ModuleFolder::path() + QStringLiteral("/translations");
#else
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    if (qtTexts->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(qtTexts);
        // Installed later, asked first: only the texts Qt's translation lacks.
        ChineseQtLocale::installMissingQtTexts(application);
        return true;
    }
    delete qtTexts;
    std::fputs("schedule: Qt's Chinese texts (qtbase_zh_CN.qm) are not installed\n", stderr);
    return false;
}
