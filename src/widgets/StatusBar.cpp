#include "widgets/StatusBar.h"

#include <QLabel>

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    for (QLabel*& pane : panes_) {
        pane = new QLabel(this);
        pane->setFrameShape(QFrame::StyledPanel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setContentsMargins(4, 0, 4, 0);
    }
    layoutPanes();
}

void StatusBar::setPaneText(int pane, const QString& text) {
    if (pane >= 0 && pane < PaneCount)
        panes_[pane]->setText(text);
}

QString StatusBar::paneText(int pane) const {
    return pane >= 0 && pane < PaneCount ? panes_[pane]->text() : QString();
}

int StatusBar::paneWidth(int pane) const {
    return pane >= 0 && pane < PaneCount ? panes_[pane]->width() : 0;
}

void StatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    layoutPanes();
}

// Placed by hand rather than through addWidget: the panes are exactly a third of
// the bar each, whatever their texts ask for.
void StatusBar::layoutPanes() {
    const int paneWidth = width() / PaneCount;
    for (int i = 0; i < PaneCount; ++i)
        panes_[i]->setGeometry(i * paneWidth, 0, paneWidth, height());
}
