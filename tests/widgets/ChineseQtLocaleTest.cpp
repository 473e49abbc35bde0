// Qt's file dialog in Chinese whatever the platform's locale: run once per
// environment (the system locale is read once a process), given as
// NAME=VALUE arguments that replace LC_ALL, LC_TIME and LANG, with
// EXPECT_DATES=NAME the locale the dialog's dates must follow and
// EXPECT_CODESET=NAME the C library's character set where the machine has the
// platform's locale.
#include "widgets/ChineseQtLocale.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace {

QString expectedDates;
QString expectedCodeset;
QHash<QString, QString> environmentBefore;

const char* const categories[] = {"LC_ALL", "LC_TIME", "LANG", "LC_NUMERIC", "LC_MESSAGES"};

QHash<QString, QString> environmentNow() {
    QHash<QString, QString> now;
    for (const char* name : categories)
        now.insert(QString::fromLatin1(name),
                   qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QStringLiteral("(unset)"));
    return now;
}

QString textAt(const QFileSystemModel* model, const QString& path, int column) {
    return model->data(model->index(path).siblingAtColumn(column)).toString();
}

} // namespace

TEST(ChineseQtLocale, TheFileDialogShowsChineseTypesAndTheDatesOfItsLocale) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("报表")));
    QFile pdf(folder.filePath(QStringLiteral("报表.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();

    QFileDialog dialog(nullptr, QStringLiteral("保存为PDF"), folder.path(), QStringLiteral("PDF (*.pdf)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog.show();
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(5000));
    QTest::qWait(200);

    const QString sub = folder.filePath(QStringLiteral("报表"));
    EXPECT_EQ(textAt(model, sub, 2), QStringLiteral("文件夹"));
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("修改日期"));
    const QDateTime modified = model->lastModified(model->index(sub));
    const QString shown = textAt(model, sub, 3);
    EXPECT_EQ(shown, QLocale(expectedDates).toString(modified, QLocale::ShortFormat));
    if (expectedDates.startsWith(QLatin1String("zh"))) {
        EXPECT_NE(shown, QLocale::c().toString(modified, QLocale::ShortFormat));
    }
    // A file's type from the MIME database's Chinese comment.
    EXPECT_NE(textAt(model, folder.filePath(QStringLiteral("报表.pdf")), 2), QStringLiteral("PDF document"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("保存为PDF"));
}

// The environment is as it was: the C library has the character set of the
// platform's locale (a locale the machine lacks, put in the environment, would
// leave it plain ASCII and garble what passes through it), and child processes
// see no locale the machine may lack.
TEST(ChineseQtLocale, TheEnvironmentAndTheCLibraryAreLeftAsThePlatformHasThem) {
    EXPECT_EQ(environmentNow(), environmentBefore);
    if (!expectedCodeset.isEmpty()) {
        EXPECT_EQ(QString::fromLatin1(nl_langinfo(CODESET)), expectedCodeset);
    }
    EXPECT_EQ(QString::fromLocal8Bit(QStringLiteral("保存为PDF").toLocal8Bit()), QStringLiteral("保存为PDF"));
    QProcess child;
    child.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("echo \"$LC_TIME|$LC_ALL\"")});
    ASSERT_TRUE(child.waitForFinished(5000));
    const QString seen = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    const auto shownAs = [](const QString& v) { return v == QLatin1String("(unset)") ? QString() : v; };
    EXPECT_EQ(seen, shownAs(environmentBefore.value(QStringLiteral("LC_TIME"))) + QLatin1Char('|') +
                        shownAs(environmentBefore.value(QStringLiteral("LC_ALL"))));
}

int main(int argc, char** argv) {
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"})
        qunsetenv(name);
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* equals = std::strchr(argv[i], '=');
        if (argv[i][0] != '-' && equals) {
            const QByteArray name(argv[i], static_cast<int>(equals - argv[i]));
            if (name == "EXPECT_DATES")
                expectedDates = QString::fromLatin1(equals + 1);
            else if (name == "EXPECT_CODESET")
                expectedCodeset = QString::fromLatin1(equals + 1);
            else
                qputenv(name.constData(), QByteArray(equals + 1));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    environmentBefore = environmentNow();
    // As the module and the host make their application.
    ChineseQtLocale::useChineseDatesWhereCOrPosix();
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China));
    auto* qtTexts = new QTranslator(&application);
    if (qtTexts->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
    if (!ChineseQtLocale::installMissingQtTexts(application)) {
        std::fputs("the missing Qt texts did not load\n", stderr);
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
