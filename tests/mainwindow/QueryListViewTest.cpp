// The query list's kept rows: copies that stay aside while a page moves, are
// shown again in place of what the list then holds, and are deleted (run
// through their destructor, which the sanitizer run checks) when not needed.
#include "mainwindow/internal/QueryListView.h"
#include "mainwindow/MainWindowControls.h"
#include "widgets/ReportListView.h"

#include <QStringList>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>
#include <utility>

namespace {

QString rowsOf(const ReportListView& list) {
    QStringList texts;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        texts << list.topLevelItem(row)->text(0) + QLatin1Char('=') +
                     list.topLevelItem(row)->data(0, Qt::UserRole).toString();
    return texts.join(QLatin1Char('|'));
}

class QueryListViewRows : public ::testing::Test {
protected:
    void SetUp() override {
        list_.setColumnCount(1);
        for (int id = 1; id <= 3; ++id) {
            auto* item = new QTreeWidgetItem(QStringList{QStringLiteral("第%1条").arg(id)});
            item->setData(0, Qt::UserRole, id);
            list_.addTopLevelItem(item);
        }
        controls_.queryList = &list_;
    }

    ReportListView list_;
    MainWindowControls controls_;
};

TEST_F(QueryListViewRows, KeptRowsNotShownAgainLeaveTheListAsItIs) {
    const QueryListView view(controls_);
    const QString before = rowsOf(list_);
    { const QueryListView::KeptRows kept = view.copyOfRows(); }
    EXPECT_EQ(rowsOf(list_), before);
    EXPECT_EQ(list_.topLevelItemCount(), 3);
}

TEST_F(QueryListViewRows, KeptRowsShownAgainReplaceWhatTheListHolds) {
    const QueryListView view(controls_);
    const QString before = rowsOf(list_);
    QueryListView::KeptRows kept = view.copyOfRows();
    list_.clear();
    list_.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("别的")}));
    view.showAgain(std::move(kept));
    EXPECT_EQ(rowsOf(list_), before);
    // The copies are the list's own now: clearing it deletes them.
    list_.clear();
    EXPECT_EQ(list_.topLevelItemCount(), 0);
}

} // namespace
