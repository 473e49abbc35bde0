/*
 * Paints a push button from three pixmaps with its caption on top, and leaves the drawing to
 * QPushButton while no pictures are set. The enter and leave handlers keep a hover flag;
 * visualState() combines it with the enabled and down states, and paintEvent() picks the picture
 * from the result. The pixmaps are set and cleared together, so testing the normal one is enough
 * to know whether a set is present.
 */
#include "widgets/PictureButton.h"

#include "widgets/ImageGroup.h"

#include <QEnterEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

PictureButton::PictureButton(QWidget* parent) : PictureButton(QString(), parent) {}

PictureButton::PictureButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAttribute(Qt::WA_Hover);
}

PictureButton* PictureButton::neverDefault(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new PictureButton(caption, parent);
    button->setObjectName(QString::fromUtf8(name));
    // A push button inside a dialog is auto-default unless told otherwise, so clearing the default
    // flag alone would still let it take Enter.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void PictureButton::setStatePictures(const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed) {
    if (normal.isNull() || hover.isNull() || pressed.isNull()) {
        clearStatePictures();
        return;
    }
    normal_ = normal;
    hover_ = hover;
    pressed_ = pressed;
    update();
}

bool PictureButton::setStatePictures(const ImageGroup& group, int normal, int hover, int pressed) {
    setStatePictures(group.picture(normal), group.picture(hover), group.picture(pressed));
    return hasStatePictures();
}

void PictureButton::clearStatePictures() {
    normal_ = hover_ = pressed_ = QPixmap();
    update();
}

PictureButton::VisualState PictureButton::visualState() const {
    // The order is the precedence: a button held down is hovered as well but must read as Pressed,
    // and a disabled one ignores both.
    if (!isEnabled())
        return VisualState::Disabled;
    if (isDown())
        return VisualState::Pressed;
    if (hovered_)
        return VisualState::Hover;
    return VisualState::Normal;
}

QSize PictureButton::sizeHint() const {
    if (!hasStatePictures())
        return QPushButton::sizeHint();
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    // The larger of each side wins: a 40x20 picture with a 50x14 caption gives 62x20.
    return normal_.size().expandedTo(text + QSize(12, 6));
}

void PictureButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QPushButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QPushButton::leaveEvent(event);
}

void PictureButton::paintEvent(QPaintEvent* event) {
    if (!hasStatePictures())
        return QPushButton::paintEvent(event);

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const VisualState state = visualState();
    const QPixmap& picture = state == VisualState::Pressed ? pressed_
                             : state == VisualState::Hover ? hover_
                                                           : normal_;
    // There is no disabled picture: the normal one is drawn faded, and the opacity is restored
    // afterwards so the caption and focus frame stay solid.
    if (state == VisualState::Disabled)
        painter.setOpacity(0.45);
    painter.drawPixmap(rect(), picture);
    painter.setOpacity(1.0);

    // The pressed picture is drawn sunken, so the caption moves with it.
    const QRect textRect = state == VisualState::Pressed ? rect().translated(1, 1) : rect();
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(palette().color(group, QPalette::ButtonText));
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
