/*
 * Turns the GBK rows of a page into the items of a tree widget. The list of field names ties the
 * two sides together: the page query selects by it and the fill reads the cells back by position,
 * so both must use the same order. A fill empties the list, makes each column's text from the
 * named cells, adds the items and sizes the columns last, when there are texts to measure. Nothing
 * is kept between calls.
 */
#include "ListFiller.h"

#include "ColumnFit.h"
#include "HostCore.h"

#include <schedule/query_list_columns.h>

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTreeWidget>

namespace refhost {

QTreeWidget* ListFiller::treeOf(std::intptr_t listWindow) {
    // allWidgets() belongs to QApplication; under a plain QCoreApplication there are no widgets,
    // so no handle can match.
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
    QStringList titles;
    for (const ScheduleListColumn& column : scheduleQueryListColumns)
        titles.append(QString::fromUtf8(column.title));
    return titles;
}

QStringList ListFiller::fields() {
    QStringList fields;
    // Skips names already taken, since the three added below may also be a column's own field and
    // would be selected twice.
    const auto add = [&fields](const char* field) {
        if (const QString name = QString::fromUtf8(field); !fields.contains(name))
            fields.append(name);
    };
    for (const ScheduleListColumn& column : scheduleQueryListColumns)
        if (column.field)
            add(column.field);
    // 提示时间 and 当前状态 read the day and its times besides their own field.
    for (const char* field : {"日志日期", "开始时间", "结束时间"})
        add(field);
    return fields;
}

QString ListFiller::textOf(const char* field, const QHash<QString, QString>& row, const QDateTime& now) {
    const QString date = row.value(QStringLiteral("日志日期"));
    const QString start = row.value(QStringLiteral("开始时间"));
    // A column without a field is the state column. The start belongs to the entry and the end
    // does not: for 08:05 to 09:00, 08:05 is 进行中 and 09:00 is already 已结束. An unreadable time
    // leaves the text empty.
    if (!field) {
        const QDateTime from = moment(date, start);
        const QDateTime to = moment(date, row.value(QStringLiteral("结束时间")));
        if (!from.isValid() || !to.isValid() || !now.isValid())
            return QString();
        return now < from ? QStringLiteral("未开始")
               : now < to ? QStringLiteral("进行中")
                          : QStringLiteral("已结束");
    }
    const QString name = QString::fromUtf8(field);
    // A field absent from the row reads as empty text, so it shows as （无标题）, 不提醒 or 工作事务 in those
    // columns and as blank in the others.
    const QString text = row.value(name);
    if (name == QStringLiteral("日志标题"))
        return text.isEmpty() ? QStringLiteral("（无标题）") : text;
    if (name == QStringLiteral("是否提醒"))
        return text == QStringLiteral("真") ? date + QLatin1Char(' ') + start : QStringLiteral("不提醒");
    if (name == QStringLiteral("事务类型"))
        return text == QLatin1String("1") ? QStringLiteral("个人事务") : QStringLiteral("工作事务");
    return text;
}

QDateTime ListFiller::moment(const QString& dateKey, const QString& time) {
    static const QRegularExpression datePattern(QStringLiteral("^(\\d+)年(\\d+)月(\\d+)日$"));
    static const QRegularExpression timePattern(QStringLiteral("^(\\d{1,2}):(\\d{1,2})$"));
    const auto d = datePattern.match(dateKey.trimmed());
    const auto t = timePattern.match(time.trimmed());
    if (!d.hasMatch() || !t.hasMatch())
        return QDateTime();
    // The patterns check only the form; the ranges are checked here. 2007年2月30日 and 24:00 both
    // match but give an invalid result.
    const QDate date(d.captured(1).toInt(), d.captured(2).toInt(), d.captured(3).toInt());
    const QTime clock(t.captured(1).toInt(), t.captured(2).toInt());
    if (!date.isValid() || !clock.isValid())
        return QDateTime();
    return QDateTime(date, clock);
}

void ListFiller::clear(QTreeWidget* tree) {
    tree->clear();
    // Set with no rows as well, so an empty or refused search still shows its columns.
    tree->setHeaderLabels(headings());
}

void ListFiller::fill(QTreeWidget* tree, const QList<QList<QByteArray>>& rows, const QDateTime& now) {
    clear(tree);
    const QStringList names = fields();
    QList<QTreeWidgetItem*> items;
    for (const auto& row : rows) {
        QHash<QString, QString> byName;
        // Cell 0 is the id, so names[0] pairs with row[1]. A row shorter than the names leaves the
        // last ones out of the hash.
        for (qsizetype i = 0; i < names.size() && i + 1 < row.size(); ++i)
            byName.insert(names[i], fromGbk(row[i + 1].constData()));
        QStringList texts;
        for (const ScheduleListColumn& column : scheduleQueryListColumns)
            texts.append(textOf(column.field, byName, now));
        auto* item = new QTreeWidgetItem(texts);
        // The id travels with the item, out of sight, in the first column's user data.
        item->setData(0, Qt::UserRole, row[0].toInt());
        items.append(item);
    }
    tree->addTopLevelItems(items);
    sizeColumns(tree);
}

void ListFiller::sizeColumns(QTreeWidget* tree) {
    QHeaderView* header = tree->header();
    header->setStretchLastSection(true);
    const QAbstractItemView* view = tree; // where the size hints are public
    QList<int> wanted;
    QList<int> least;
    for (int column = 0; column < tree->columnCount(); ++column) {
        least.append(header->sectionSizeHint(column));
        wanted.append(view->sizeHintForColumn(column));
    }
    // The pane as the rows will leave it: without the frame, and without the
    // vertical scroll bar when the page is taller than the pane.
    const QSize pane = tree->maximumViewportSize();
    int available = pane.width();
    const int rows = tree->topLevelItemCount();
    // Each row is taken to be as tall as the first, which spares measuring them all; an empty list
    // has no first row to ask, hence the check on rows.
    if (rows > 0 && tree->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
        header->sizeHint().height() + rows * view->sizeHintForRow(0) > pane.height())
        available -= tree->verticalScrollBar()->sizeHint().width();
    // The widths are read back by column index below, so there must be one for each column.
    const QList<int> widths = ColumnFit::widths(wanted, least, available);
    for (int column = 0; column < tree->columnCount(); ++column)
        tree->setColumnWidth(column, widths[column]);
}

} // namespace refhost
