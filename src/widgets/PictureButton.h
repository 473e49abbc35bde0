// A push button painted with three state pictures (normal, hover, pressed) and its
// caption drawn over them. Without pictures it paints as an ordinary button.
#pragma once

#include <QPixmap>
#include <QPushButton>

class ImageGroup;

class PictureButton : public QPushButton {
    Q_OBJECT
public:
    enum class VisualState { Normal, Hover, Pressed, Disabled };

    explicit PictureButton(QWidget* parent = nullptr);
    explicit PictureButton(const QString& caption, QWidget* parent = nullptr);
    // A named button that is never a dialog's default: Enter belongs to the
    // box it was typed in, not to a button that would act behind the user's back.
    static PictureButton* neverDefault(const char* name, const QString& caption, QWidget* parent);

    void setStatePictures(const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed);
    // Takes the three pictures by number; false (and no pictures) when any of them is
    // missing from the group, so the button never shows a part of a set.
    bool setStatePictures(const ImageGroup& group, int normal, int hover, int pressed);
    void clearStatePictures();
    bool hasStatePictures() const { return !normal_.isNull(); }

    // The picture state the next paint uses.
    VisualState visualState() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap normal_;
    QPixmap hover_;
    QPixmap pressed_;
    bool hovered_ = false;
};
