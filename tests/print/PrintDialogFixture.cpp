/*
 * Sets up the surroundings of the print dialog tests and offers the user actions they share. SetUp
 * points the configuration folder at a temporary one and fills a one-row source list; openDialog()
 * must then be called before the other helpers, since they all work on the current dialog.
 * TearDown destroys the dialog and puts the configuration variable back.
 */
#include "PrintDialogFixture.h"

#include "print/FormulaDialog.h"
#include "widgets/CheckedListBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

void PrintDialogFixture::SetUp() {
    ASSERT_TRUE(folder.isValid());
    previousConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    source.setColumns(
        {QStringLiteral("日期"), QStringLiteral("标题"), QStringLiteral("数量"), QStringLiteral("单价")},
        {100, 160, 60, 60});
    source.setFontPointSize(10);
    source.addItem({QStringLiteral("2026年12月1日"), QStringLiteral("例会"), QStringLiteral("3"),
                    QStringLiteral("12.5")});
}

void PrintDialogFixture::TearDown() {
    // The dialog was given the source and formulaColumns, so it goes first, while those and the
    // temporary settings folder are still in place.
    dialog.reset();
    qputenv("XDG_CONFIG_HOME", previousConfig);
}

PrintSettingsDialog& PrintDialogFixture::openDialog() {
    // Without this the new dialog would be built while the old one still exists, as the assignment
    // below deletes the old one only afterwards.
    dialog.reset();
    dialog = std::make_unique<PrintSettingsDialog>(&source, formulaColumns);
    // The unique_ptr owns the dialog; if closing deleted it as well, the next reset would delete
    // it a second time.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->show();
    QApplication::processEvents();
    return *dialog;
}

void PrintDialogFixture::click(const char* name) {
    auto* button = control<QAbstractButton>(name);
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isEnabled()) << name;
    // The user can only click what the current page shows.
    auto* pages = control<QTabWidget>("选择夹1");
    for (int page = 0; page < pages->count(); ++page) {
        if (pages->widget(page)->isAncestorOf(button))
            pages->setCurrentIndex(page);
    }
    // Near the left edge: the check mark of a box stretched by its layout.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

void PrintDialogFixture::showPage(int page) {
    control<QTabWidget>("选择夹1")->setCurrentIndex(page);
}

int PrintDialogFixture::currentPage() const {
    return dialog->findChild<QTabWidget*>(QStringLiteral("选择夹1"))->currentIndex();
}

void PrintDialogFixture::checkPrintColumn(int index, bool checked) {
    dialog->printColumnList()->setItemChecked(index, checked);
}

// Adds the row through a real FormulaDialog, so the pair list and the visible list both receive
// it. No MessageAnswerer is alive here, so pass a valid formula and an unused name.
void PrintDialogFixture::addFormulaRow(const QString& name, const QString& formula) {
    FormulaDialog add(FormulaDialog::NewColumn, *dialog);
    add.findChild<QLineEdit*>(QStringLiteral("新列名编辑框"))->setText(name);
    add.findChild<QLineEdit*>(QStringLiteral("公式编辑框"))->setText(formula);
    add.confirm();
    // A failed ASSERT_EQ leaves only this helper; the calling test runs on.
    ASSERT_EQ(add.result(), QDialog::Accepted) << name.toStdString();
}
