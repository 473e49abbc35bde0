/*
 * Works on the query list and its pager bar through the window's controls, which it refers to but
 * does not own. A page move can be undone with it: copyOfRows clones the rows before the pager
 * runs, and showAgain puts the clones back if the move fails. Clones that are not given back are
 * deleted with their KeptRows.
 */
#include "mainwindow/internal/QueryListView.h"

#include "mainwindow/MainWindowControls.h"
#include "paging/ListPager.h"
#include "widgets/PictureButton.h"
#include "widgets/ReportListView.h"

#include <QComboBox>
#include <QLabel>

// Defined here and not in the header, where QTreeWidgetItem is only declared: deleting a kept row
// needs the full type.
QueryListView::KeptRows::KeptRows() = default;
QueryListView::KeptRows::KeptRows(KeptRows&&) noexcept = default;
QueryListView::KeptRows& QueryListView::KeptRows::operator=(KeptRows&&) noexcept = default;
QueryListView::KeptRows::~KeptRows() = default;

QueryListView::QueryListView(const MainWindowControls& controls) : controls_(controls) {}

ReportListView& QueryListView::list() const {
    return *controls_.queryList;
}

void QueryListView::bind(ListPager& pager) const {
    pager.bind(controls_.firstButton, controls_.lastButton, controls_.previousButton, controls_.nextButton,
               controls_.jumpBox, controls_.rowLabel, controls_.pageLabel, controls_.queryList);
}

void QueryListView::clear() const {
    controls_.queryList->clear();
}

void QueryListView::resetPagerBar() const {
    QComboBox* jump = controls_.jumpBox;
    jump->clear();
    jump->addItem(QStringLiteral("0"));
    jump->setCurrentIndex(0);
    for (PictureButton* b :
         {controls_.previousButton, controls_.firstButton, controls_.nextButton, controls_.lastButton})
        b->setEnabled(false);
    controls_.pageLabel->setText(QStringLiteral("0/0"));
    controls_.rowLabel->setText(QStringLiteral("0"));
}

QueryListView::KeptRows QueryListView::copyOfRows() const {
    ReportListView* list = controls_.queryList;
    KeptRows kept;
    kept.rows_.reserve(list->topLevelItemCount());
    // A clone belongs to no list, so it survives when the list deletes its own items.
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        kept.rows_.emplace_back(list->topLevelItem(row)->clone());
    return kept;
}

void QueryListView::showAgain(KeptRows rows) const {
    controls_.queryList->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.rows_.size()));
    for (std::unique_ptr<QTreeWidgetItem>& row : rows.rows_)
        items.append(row.release()); // the list owns them from here
    controls_.queryList->addTopLevelItems(items);
}
