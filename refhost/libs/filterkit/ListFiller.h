// Puts one page of schedule rows into a list window with readable texts.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <cstdint>

class QTreeWidget;

namespace refhost {

class ListFiller {
public:
    // The list window behind a handle, only if it is a live tree widget of
    // this application; nullptr otherwise (a stale or foreign handle).
    static QTreeWidget* treeOf(std::intptr_t listWindow);

    // Rows as SchemeQuery::page answers them; "now" decides the state column.
    static void fill(QTreeWidget* tree, const QList<QList<QByteArray>>& rows, const QDateTime& now);
    static void clear(QTreeWidget* tree);
    // Columns as wide as their texts within the pane; the last one takes what is left.
    static void sizeColumns(QTreeWidget* tree);
    // The query list's headings (include/schedule/query_list_columns.h).
    static QStringList headings();
    // The zg_rc fields a page's rows hold after the id, in this order: every
    // column's own field and those the texts are made from.
    static QStringList fields();
    // "2007年1月5日" + "08:05" -> date-time; invalid when either cannot be read.
    static QDateTime moment(const QString& dateKey, const QString& time);

private:
    // A column's text from a row's fields by name: the field as it stands, or in
    // the host's words for the title, the reminder, the kind and the state.
    static QString textOf(const char* field, const QHash<QString, QString>& row, const QDateTime& now);
};

} // namespace refhost
