// A list box with a check mark in front of every item.
#pragma once

#include <QList>
#include <QListWidget>
#include <QStringList>

class CheckedListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CheckedListBox(QWidget* parent = nullptr);

    int addCheckItem(const QString& text, bool checked = false);
    QString itemText(int index) const;
    QStringList itemTexts() const;
    bool isItemChecked(int index) const;
    void setItemChecked(int index, bool checked);
    void setAllChecked(bool checked);
    QList<int> checkedIndexes() const;
    QStringList checkedTexts() const;
    // Removes the first item with exactly this text; false when there is none.
    bool removeItemWithText(const QString& text);
};
