// A query list with schedule columns, the module-wide formula list, the settings
// store in a folder of the test's own, and the settings dialog on that list.
#pragma once

#include "MessageAnswerer.h"
#include "print/PrintSettingsDialog.h"
#include "widgets/ReportListView.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class PrintDialogFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new dialog, as the print command makes it.
    PrintSettingsDialog& openDialog();

    template <class Control> Control* control(const char* name) const {
        auto* found = dialog->findChild<Control*>(QString::fromUtf8(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    void click(const char* name);
    void showPage(int page);
    int currentPage() const;
    void checkPrintColumn(int index, bool checked = true);
    void addFormulaRow(const QString& name, const QString& formula);

    QTemporaryDir folder;
    QByteArray previousConfig;
    ReportListView source;
    QStringList formulaColumns;
    std::unique_ptr<PrintSettingsDialog> dialog;
};
