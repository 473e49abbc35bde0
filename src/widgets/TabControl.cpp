/*
 * Keeps a QTabBar and the per-page widget lists in step: tab i owns entry i of pageControls_.
 * Clicks, shortcuts and setCurrentPage() all change the bar's index, and its currentChanged signal
 * does the rest, so showing controls and emitting pageChanged() happen in one place. The page area
 * below the tabs is painted by hand.
 */
#include "widgets/TabControl.h"

#include "widgets/BackgroundFill.h"

#include <QPainter>
#include <QShortcut>
#include <QTabBar>

TabControl::TabControl(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setGeometry(0, 0, width(), TabHeight);
    connect(bar_, &QTabBar::currentChanged, this, [this](int page) {
        // Controls are switched before the signal goes out, so listeners find the new page already
        // showing.
        showPageControls(page);
        emit pageChanged(page);
    });
    // The keys every desktop application moves between tab pages with, from
    // anywhere in the window; they go round at either end.
    const struct {
        QKeySequence keys;
        int step;
    } moves[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                 {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                 {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    for (const auto& move : moves) {
        auto* shortcut = new QShortcut(move.keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        // Copied because the lambda outlives the local moves array.
        const int step = move.step;
        connect(shortcut, &QShortcut::activated, this, [this, step] { stepPage(step); });
    }
}

void TabControl::stepPage(int step) {
    const int count = bar_->count();
    // The remainder of a negative number is negative in C++, so count is added and the remainder
    // taken again: from page 0 of 3, step -1 gives -1, then 2.
    if (count > 1)
        setCurrentPage(((currentPage() + step) % count + count) % count);
}

int TabControl::addPage(const QString& title) {
    // Adding the first tab makes it current; that is not a change of page.
    const QSignalBlocker blocker(bar_);
    const int page = bar_->addTab(title);
    pageControls_.append(QList<QWidget*>());
    return page;
}

void TabControl::setPageControls(int page, const QList<QWidget*>& controls) {
    if (page < 0 || page >= pageControls_.size())
        return;
    pageControls_[page] = controls;
    // Applied at once, so controls given to a page that is not current are hidden straight away.
    showPageControls(currentPage());
}

int TabControl::currentPage() const {
    return bar_->currentIndex();
}

void TabControl::setCurrentPage(int page) {
    if (page >= 0 && page < bar_->count())
        bar_->setCurrentIndex(page);
}

void TabControl::setBorderColour(const QColor& colour) {
    borderColour_ = colour;
    update();
}

void TabControl::setBackgroundColour(const QColor& colour) {
    BackgroundFill::fill(this, colour);
}

void TabControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // drawRect() with a thin pen covers one pixel more than the rectangle's size each way: in a
    // 200x100 control the 199x78 rectangle at y 21 reaches x 199 and y 99, the last visible
    // pixels.
    const QRect page(0, TabHeight - 1, width() - 1, height() - TabHeight);
    painter.fillRect(page, pageColour_);
    painter.setPen(borderColour_);
    painter.drawRect(page);
}

void TabControl::resizeEvent(QResizeEvent*) {
    bar_->setGeometry(0, 0, width(), TabHeight);
}

void TabControl::showPageControls(int page) {
    for (int i = 0; i < pageControls_.size(); ++i)
        for (QWidget* control : pageControls_[i])
            control->setVisible(i == page);
}
