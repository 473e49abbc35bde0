#include "widgets/FramedGroupBox.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {
// The title's gap in the line, and the text inside it.
constexpr int titleLeft = 8;
constexpr int titlePadding = 4;
} // namespace

FramedGroupBox::FramedGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void FramedGroupBox::setColours(const QColor& background, const QColor& border) {
    background_ = background;
    border_ = border;
    // Only the box is skinned: the controls inside keep the application's own
    // colours, as under the style sheet that used to draw the box. Every role is
    // set, so none of the window's skin colours reaches them.
    QPalette own = QApplication::palette(this);
    own.setResolveMask(~QPalette::ResolveMask(0));
    setPalette(own);
    update();
}

QRect FramedGroupBox::titleRect() const {
    if (title().isEmpty())
        return {};
    const QFontMetrics metrics = fontMetrics();
    return {titleLeft, 0, metrics.horizontalAdvance(title()) + 2 * titlePadding, metrics.height()};
}

void FramedGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The strip above the frame belongs to the parent, as a margin does.
    const QRect frame = rect().adjusted(0, frameTop, 0, 0);
    painter.fillRect(frame, background_);
    const QRect title = titleRect();
    painter.save();
    // The line stops at the title and goes on after it.
    painter.setClipRegion(QRegion(rect()) - title);
    painter.setPen(border_);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.restore();
    if (!title.isEmpty())
        style()->drawItemText(&painter, title.adjusted(titlePadding, 0, -titlePadding, 0),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                              this->title(), QPalette::WindowText);
}
