#include "ColumnFitOnShow.h"

#include "ListFiller.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTreeWidget>

namespace refhost {

namespace {
// Found by name: the list belongs to the caller, which knows nothing of this class.
const QString watcherName = QStringLiteral("refhost-column-fit-on-show");
} // namespace

ColumnFitOnShow::ColumnFitOnShow(QTreeWidget* tree) : QObject(tree), tree_(tree), watched_(tree) {
    setObjectName(watcherName);
    tree->installEventFilter(this);
}

ColumnFitOnShow* ColumnFitOnShow::of(QTreeWidget* tree) {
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
        ListFiller::sizeColumns(tree, ListFiller::paneWidth(tree));
        return;
    }
    if (!watcher)
        watcher = new ColumnFitOnShow(tree);
    watcher->pending_ = true;
    watcher->paneWidth_ = ListFiller::paneWidth(tree);
}

void ColumnFitOnShow::beforeClear(QTreeWidget* tree) {
    if (ColumnFitOnShow* watcher = of(tree))
        watcher->fitNow();
}

void ColumnFitOnShow::fitNow() {
    if (!pending_)
        return;
    pending_ = false;
    ListFiller::sizeColumns(tree_, paneWidth_);
}

// Show comes before the list's first paint, so no frame shows the old widths.
// The list has laid out its scroll bars for those already, when its pending
// resize came: they are laid out again for the new ones.
bool ColumnFitOnShow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watched_ && event->type() == QEvent::Show && pending_) {
        fitNow();
        QMetaObject::invokeMethod(tree_, "updateGeometries", Qt::DirectConnection);
        QEvent relayout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(tree_, &relayout);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace refhost
