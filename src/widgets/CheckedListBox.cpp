/*
 * Keeps each check mark in its list item, so the queries read the live items and there is no
 * second list to keep in step. Items are addressed by row, and a removal moves the later rows up
 * by one.
 */
#include "widgets/CheckedListBox.h"

CheckedListBox::CheckedListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The view measures one item and uses its size for all, so items must not differ in height.
    setUniformItemSizes(true);
}

int CheckedListBox::addCheckItem(const QString& text, bool checked) {
    // Given the list as parent, the item is appended and owned by it; with sorting off the first
    // one added answers index 0.
    auto* item = new QListWidgetItem(text, this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return count() - 1;
}

QString CheckedListBox::itemText(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

QStringList CheckedListBox::itemTexts() const {
    QStringList texts;
    for (int index = 0; index < count(); ++index)
        texts.append(item(index)->text());
    return texts;
}

bool CheckedListBox::isItemChecked(int index) const {
    const QListWidgetItem* it = item(index);
    return it && it->checkState() == Qt::Checked;
}

void CheckedListBox::setItemChecked(int index, bool checked) {
    // item() gives null for an index outside the list, so such a call changes nothing.
    if (QListWidgetItem* it = item(index))
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CheckedListBox::setAllChecked(bool checked) {
    for (int index = 0; index < count(); ++index)
        setItemChecked(index, checked);
}

QList<int> CheckedListBox::checkedIndexes() const {
    QList<int> indexes;
    for (int index = 0; index < count(); ++index) {
        if (isItemChecked(index))
            indexes.append(index);
    }
    return indexes;
}

QStringList CheckedListBox::checkedTexts() const {
    QStringList texts;
    for (int index = 0; index < count(); ++index) {
        if (isItemChecked(index))
            texts.append(item(index)->text());
    }
    return texts;
}

bool CheckedListBox::removeItemWithText(const QString& text) {
    for (int index = 0; index < count(); ++index) {
        if (item(index)->text() == text) {
            // takeItem gives up the list's ownership, so the item is deleted here. Later
            // duplicates stay.
            delete takeItem(index);
            return true;
        }
    }
    return false;
}
