// A multi-column report list: column titles, widths and alignment codes, item texts,
// one int value per item (data(0, Qt::UserRole)), optional check boxes, the selected
// index and the font size in points. Items added straight through QTreeWidget (as
// the host's list filling does) are the same items.
//
// Reached by Tab with nothing selected, the list selects its current item (the
// first); Enter on the selected item is a double-click. Framed while it has focus.
#pragma once

#include <QStringList>
#include <QTreeWidget>

class ReportListView : public QTreeWidget {
    Q_OBJECT
public:
    // View type codes as the report building reads them: 3 is the report view.
    enum ViewType { IconView = 0, ReportView = 3 };
    // Column alignment codes.
    enum Alignment { AlignLeftCode = 0, AlignRightCode = 1, AlignCentreCode = 2 };

    explicit ReportListView(QWidget* parent = nullptr);

    // Only the report view is offered; the list always answers ReportView.
    int viewType() const { return ReportView; }

    // Columns: titles with widths in pixels (missing widths keep the default).
    void setColumns(const QStringList& titles, const QList<int>& widths = {});
    int addColumn(const QString& title, int width, int alignmentCode = AlignLeftCode);
    QString columnTitle(int column) const;
    // columnWidth / setColumnWidth come from QTreeView.
    // 0 left, 1 right, 2 centre; -1 for a column that does not exist.
    int columnAlignment(int column) const;
    void setColumnAlignment(int column, int alignmentCode);

    int fontPointSize() const;
    void setFontPointSize(int points);

    // Items: index 0 is the first top-level item.
    int addItem(const QStringList& texts, int value = 0);
    int itemCount() const { return topLevelItemCount(); }
    void clearItems() { clear(); }
    QString itemText(int index, int column) const;
    void setItemText(int index, int column, const QString& text);
    int itemValue(int index) const; // 0 for an index out of range
    void setItemValue(int index, int value);
    void removeItemAt(int index);

    int selectedIndex() const; // -1 when none
    void setSelectedIndex(int index);

    // Check boxes on every item, also on items added later.
    void setCheckBoxes(bool on);
    bool hasCheckBoxes() const { return checkBoxes_; }
    bool isItemChecked(int index) const;
    void setItemChecked(int index, bool checked);

signals:
    // Double-click on an item, with its index.
    void itemDoubleClickedAt(int index);

protected:
    // A text cut in its column shows whole as a tooltip.
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyToNewItems(int first, int last);

    bool checkBoxes_ = false;
};
