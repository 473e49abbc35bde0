#include "mainwindow/QueryListView.h"

#include "mainwindow/MainWindowControls.h"
#include "paging/ListPager.h"
#include "widgets/PictureButton.h"
#include "widgets/ReportListView.h"

#include <QComboBox>
#include <QLabel>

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

QList<QTreeWidgetItem*> QueryListView::copyOfRows() const {
    ReportListView* list = controls_.queryList;
    QList<QTreeWidgetItem*> shown;
    shown.reserve(list->topLevelItemCount());
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        shown.append(list->topLevelItem(row)->clone());
    return shown;
}

void QueryListView::showAgain(const QList<QTreeWidgetItem*>& rows) const {
    controls_.queryList->clear();
    controls_.queryList->addTopLevelItems(rows);
}
