#include "WindowReplica.h"

#include "PaintWatch.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <memory>

// The stand-in of one control, filled as the original is; ownChildren tells that
// Qt makes the control's inner widgets (viewport, scroll bars, headers) itself.
QWidget* WindowReplica::copyOfControl(const QWidget* source, QWidget* parent, bool* ownChildren) {
    *ownChildren = true;
    if (const auto* table = qobject_cast<const QTableWidget*>(source)) {
        auto* copy = new QTableWidget(table->rowCount(), table->columnCount(), parent);
        copy->horizontalHeader()->setVisible(table->horizontalHeader()->isVisible());
        copy->verticalHeader()->setVisible(table->verticalHeader()->isVisible());
        for (int c = 0; c < table->columnCount(); ++c)
            copy->setColumnWidth(c, table->columnWidth(c));
        for (int r = 0; r < table->rowCount(); ++r) {
            copy->setRowHeight(r, table->rowHeight(r));
            // An item belongs to one table only, hence the clone; a cell without an item stays
            // without one.
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem* item = table->item(r, c))
                    copy->setItem(r, c, item->clone());
        }
        return copy;
    }
    if (const auto* tree = qobject_cast<const QTreeWidget*>(source)) {
        auto* copy = new QTreeWidget(parent);
        copy->setColumnCount(tree->columnCount());
        copy->setHeaderItem(tree->headerItem()->clone());
        copy->setRootIsDecorated(tree->rootIsDecorated());
        QList<QTreeWidgetItem*> items;
        // clone takes an item's children along, so copying the top level copies the whole tree.
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            items.append(tree->topLevelItem(i)->clone());
        copy->addTopLevelItems(items);
        for (int c = 0; c < tree->columnCount(); ++c)
            copy->setColumnWidth(c, tree->columnWidth(c));
        return copy;
    }
    if (const auto* box = qobject_cast<const QComboBox*>(source)) {
        auto* copy = new QComboBox(parent);
        for (int i = 0; i < box->count(); ++i)
            copy->addItem(box->itemText(i));
        // Set after the items are in: adding the first one moves the index from -1 to 0, which
        // would lose a box with nothing chosen.
        copy->setCurrentIndex(box->currentIndex());
        return copy;
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(source))
        return new QLineEdit(edit->text(), parent);
    // Must come before the QAbstractButton case, which a check box would match as well.
    if (const auto* check = qobject_cast<const QCheckBox*>(source)) {
        auto* copy = new QCheckBox(check->text(), parent);
        copy->setChecked(check->isChecked());
        return copy;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(source)) {
        auto* copy = new QPushButton(button->icon(), button->text(), parent);
        copy->setIconSize(button->iconSize());
        copy->setFlat(true);
        return copy;
    }
    if (const auto* bar = qobject_cast<const QTabBar*>(source)) {
        auto* copy = new QTabBar(parent);
        for (int i = 0; i < bar->count(); ++i)
            copy->addTab(bar->tabText(i));
        copy->setCurrentIndex(bar->currentIndex());
        return copy;
    }
    if (const auto* label = qobject_cast<const QLabel*>(source)) {
        auto* copy = new QLabel(label->text(), parent);
        // Setting a pixmap, even a null one, clears the label's text.
        if (!label->pixmap().isNull())
            copy->setPixmap(label->pixmap());
        copy->setAlignment(label->alignment());
        *ownChildren = false;
        return copy;
    }
    *ownChildren = qobject_cast<const QAbstractScrollArea*>(source) != nullptr;
    // A scroll area of another kind ends here as one bare widget without its contents; other
    // widgets become plain containers whose children are copied.
    return new QWidget(parent);
}

QWidget* WindowReplica::copyOf(const QWidget* source, QWidget* parent) {
    bool ownChildren = false;
    QWidget* copy = copyOfControl(source, parent, &ownChildren);
    copy->setGeometry(source->geometry());
    copy->setFont(source->font());
    copy->setPalette(source->palette());
    copy->setAutoFillBackground(source->autoFillBackground());
    if (!ownChildren)
        for (const QObject* child : source->children())
            if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow())
                copyOf(static_cast<const QWidget*>(child), copy);
    // Asks whether the source is hidden itself, not whether it is on screen: a control on a hidden
    // tab page stays marked visible within its page, and the page stays hidden.
    copy->setVisible(source->isVisibleTo(source->parentWidget()));
    return copy;
}

double WindowReplica::buildAndPaint(const QWidget* window, PaintWatch& watch, const QElapsedTimer& clock) {
    watch.reset();
    // Taken before the first widget is made, so building counts. With a start of 5,000,000 ns and
    // a last frame ending at 17,000,000 ns the result is 12 ms; with no later frame it is 0.
    const qint64 start = clock.nsecsElapsed();
    auto top = std::make_unique<QWidget>();
    top->setPalette(window->palette());
    top->setFont(window->font());
    for (const QObject* child : window->children())
        if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow())
            copyOf(static_cast<const QWidget*>(child), top.get());
    top->resize(window->size());
    top->show();
    watch.settle();
    const double ms = (std::max(watch.lastFrameEnd(), start) - start) / 1e6;
    // The copy goes, with its children, after the time is taken; settling again keeps frames
    // caused by its removal out of the next measurement.
    top.reset();
    watch.settle();
    return ms;
}
