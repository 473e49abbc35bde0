// Saves the three pages of the print settings dialog, both formula dialogs and the
// title font dialog as PNG files for a person to look at, with a query list of
// schedule columns.
//   print_screenshots [output folder]   (default: ./screenshots)
#include "print/FormulaDialog.h"
#include "print/PrintSettingsDialog.h"
#include "widgets/CheckedListBox.h"
#include "widgets/FontColourDialog.h"
#include "widgets/ReportListView.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

// Opens the print settings dialog on a one-row list, walks its three pages and then opens two
// formula dialogs and a font dialog on top of it, saving a picture of each. The steps build on one
// another: the columns ticked and the formula added on the second page are still there for the
// totals page and the formula dialogs. The save lambda counts the files written, and that count
// decides the exit code.
int main(int argc, char** argv) {
    // Qt reads the platform when QApplication is constructed, so this comes first; a value set by
    // the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A temporary config folder keeps the user's own settings out of the pictures and is removed
    // at exit.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    int saved = 0;
    const auto save = [&](QWidget& widget, const char* name) {
        // Pending layout and paint events run first, so the grab shows the current state.
        QApplication::processEvents();
        if (widget.grab().save(QDir(folder).filePath(QString::fromUtf8(name) + ".png")))
            ++saved;
        std::printf("%s %dx%d\n", name, widget.width(), widget.height());
    };

    ReportListView source;
    source.setColumns({"日期", "开始时间", "结束时间", "类别", "标题", "内容", "数量", "单价"});
    source.addItem({"2026年12月1日", "08:00", "17:00", "工作事务", "例会", "周一例会", "3", "12.5"});
    QStringList formulas;
    PrintSettingsDialog dialog(&source, formulas);
    dialog.show();
    for (int page = 0; page < 3; ++page) {
        dialog.findChild<QTabWidget*>("选择夹1")->setCurrentIndex(page);
        if (page == 1) {
            // Ticks 日期, 开始时间, 标题, 数量 and 单价; the last two are the columns the formula multiplies.
            CheckedListBox* columns = dialog.printColumnList();
            for (int at : {0, 1, 4, 6, 7})
                columns->setItemChecked(at, true);
            dialog.formulaList()->addItem({"金额", "[数量]*[单价]"});
            // The string list takes two entries for a formula, its name and then its expression,
            // matching the row added to the visible list.
            formulas << "金额"
                     << "[数量]*[单价]";
        }
        const char* names[] = {"print-settings-basic", "print-settings-columns", "print-settings-totals"};
        save(dialog, names[page]);
    }
    // The loop ended on the totals page, so the columns page is brought back before the formula
    // dialogs open.
    dialog.findChild<QTabWidget*>("选择夹1")->setCurrentIndex(1);
    {
        FormulaDialog add(FormulaDialog::NewColumn, dialog);
        add.show();
        add.findChild<QLineEdit*>("新列名编辑框")->setText("含税金额");
        add.columnChosen(add.findChild<QComboBox*>("列内容")->findText("数量"));
        save(add, "formula-new");
    }
    {
        // The row is selected before the modify dialog is constructed.
        dialog.formulaList()->setSelectedIndex(0);
        FormulaDialog modify(FormulaDialog::ModifyColumn, dialog);
        modify.show();
        save(modify, "formula-modify");
    }
    {
        FontColourDialog fonts(dialog.titleFont(), QColor(255, 0, 0), &dialog);
        fonts.setWindowTitle("标题字体");
        fonts.show();
        save(fonts, "title-font");
    }
    // Three pages, two formula dialogs and one font dialog make 6; a picture that fails to save
    // gives exit code 1.
    return saved == 6 ? 0 : 1;
}
