#include "ColumnFitOnShow.h"

#include "ListFiller.h"

#include <QEvent>
#include <QTreeWidget>

namespace refhost {

namespace {
const QString watcherName = QStringLiteral("refhost-column-fit-on-show");
}

ColumnFitOnShow::ColumnFitOnShow(QTreeWidget* tree) : QObject(tree), tree_(tree) {
    setObjectName(watcherName);
    tree->installEventFilter(this);
}

ColumnFitOnShow* ColumnFitOnShow::of(QTreeWidget* tree) {
    // Found by name: the list may belong to a caller that knows nothing of this class.
    for (QObject* child : tree->children())
        if (child->objectName() == watcherName)
            if (auto* watcher = dynamic_cast<ColumnFitOnShow*>(child))
                return watcher;
    return nullptr;
}

void ColumnFitOnShow::fit(QTreeWidget* tree) {
    ColumnFitOnShow* watcher = of(tree);
    if (tree->isVisible()) {
        if (watcher)
            watcher->pending_ = false;
        ListFiller::sizeColumns(tree);
        return;
    }
    if (!watcher)
        watcher = new ColumnFitOnShow(tree);
    watcher->pending_ = true;
}

bool ColumnFitOnShow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_ && event->type() == QEvent::Show && pending_) {
        pending_ = false;
        // Once the showing is done: the scroll bars are placed for the pane's final size.
        QMetaObject::invokeMethod(
            this, [this] { ListFiller::sizeColumns(tree_); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace refhost
