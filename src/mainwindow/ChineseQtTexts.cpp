/*
 * Sets the default locale before anything else, because the translator's load picks its file by
 * the default locale that QLocale() answers, and reports a missing translation on stderr.
 */
#include "mainwindow/ChineseQtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

bool ChineseQtTexts::install(QCoreApplication& application) {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China));
    // Owned by the application, so it goes when the module releases it.
    auto* qtTexts = new QTranslator(&application);
    if (qtTexts->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtTexts);
        return true;
    }
    // It was never installed; deleting it also takes it off the application's list of children.
    delete qtTexts;
    std::fputs("schedule: Qt's Chinese texts (qtbase_zh_CN.qm) are not installed\n", stderr);
    return false;
}
