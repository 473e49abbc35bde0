#include "ListFiller.h"

#include "ColumnFit.h"
#include "ColumnFitOnShow.h"
#include "HostCore.h"

#include <QApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTreeWidget>

namespace refhost {

QTreeWidget* ListFiller::treeOf(std::intptr_t listWindow) {
    if (!listWindow || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    // Compare addresses only: the handle is never dereferenced unless it is
    // one of this application's widgets.
    const auto* wanted = reinterpret_cast<const void*>(listWindow);
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* tree = qobject_cast<QTreeWidget*>(widget); tree && static_cast<const void*>(tree) == wanted)
            return tree;
    }
    return nullptr;
}

QStringList ListFiller::headings() {
    return {QStringLiteral("日程名称"), QStringLiteral("申请时间"), QStringLiteral("提示时间"),
            QStringLiteral("开始时间"), QStringLiteral("结束时间"), QStringLiteral("当前状态"),
            QStringLiteral("级别")};
}

QDateTime ListFiller::moment(const QString& dateKey, const QString& time) {
    static const QRegularExpression datePattern(QStringLiteral("^(\\d+)年(\\d+)月(\\d+)日$"));
    static const QRegularExpression timePattern(QStringLiteral("^(\\d{1,2}):(\\d{1,2})$"));
    const auto d = datePattern.match(dateKey.trimmed());
    const auto t = timePattern.match(time.trimmed());
    if (!d.hasMatch() || !t.hasMatch())
        return QDateTime();
    const QDate date(d.captured(1).toInt(), d.captured(2).toInt(), d.captured(3).toInt());
    const QTime clock(t.captured(1).toInt(), t.captured(2).toInt());
    if (!date.isValid() || !clock.isValid())
        return QDateTime();
    return QDateTime(date, clock);
}

void ListFiller::clear(QTreeWidget* tree) {
    ColumnFitOnShow::beforeClear(tree);
    tree->clear();
    tree->setHeaderLabels(headings());
}

void ListFiller::fill(QTreeWidget* tree, const QList<QList<QByteArray>>& rows, const QDateTime& now) {
    clear(tree);
    QList<QTreeWidgetItem*> items;
    for (const auto& row : rows) {
        const QString title = fromGbk(row[1].constData());
        const QString date = fromGbk(row[2].constData());
        const QString start = fromGbk(row[3].constData());
        const QString end = fromGbk(row[4].constData());
        const bool remind = fromGbk(row[5].constData()) == QStringLiteral("真");
        const QString kind = fromGbk(row[6].constData()) == QLatin1String("1") ? QStringLiteral("个人事务")
                                                                               : QStringLiteral("工作事务");
        const QDateTime from = moment(date, start);
        const QDateTime to = moment(date, end);
        QString state;
        if (from.isValid() && to.isValid() && now.isValid())
            state = now < from ? QStringLiteral("未开始")
                    : now < to ? QStringLiteral("进行中")
                               : QStringLiteral("已结束");
        auto* item = new QTreeWidgetItem(QStringList{
            title.isEmpty() ? QStringLiteral("（无标题）") : title, date,
            remind ? date + QLatin1Char(' ') + start : QStringLiteral("不提醒"), start, end, state, kind});
        item->setData(0, Qt::UserRole, row[0].toInt());
        items.append(item);
    }
    tree->addTopLevelItems(items);
    ColumnFitOnShow::fit(tree);
}

int ListFiller::paneWidth(QTreeWidget* tree) {
    // The pane as the rows will leave it: without the frame, and without the
    // vertical scroll bar when the page is taller than the pane.
    const QAbstractItemView* view = tree; // where the size hints are public
    const QSize pane = tree->maximumViewportSize();
    int available = pane.width();
    const int rows = tree->topLevelItemCount();
    if (rows > 0 && tree->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
        tree->header()->sizeHint().height() + rows * view->sizeHintForRow(0) > pane.height())
        available -= tree->verticalScrollBar()->sizeHint().width();
    return available;
}

void ListFiller::sizeColumns(QTreeWidget* tree, int available) {
    QHeaderView* header = tree->header();
    header->setStretchLastSection(true);
    const QAbstractItemView* view = tree;
    QList<int> wanted;
    QList<int> least;
    for (int column = 0; column < tree->columnCount(); ++column) {
        least.append(header->sectionSizeHint(column));
        wanted.append(view->sizeHintForColumn(column));
    }
    const QList<int> widths = ColumnFit::widths(wanted, least, available);
    for (int column = 0; column < tree->columnCount(); ++column)
        tree->setColumnWidth(column, widths[column]);
}

} // namespace refhost
