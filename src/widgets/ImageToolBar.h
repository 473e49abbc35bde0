// A tool bar of buttons and separators addressed by index (separators count), each
// button with a picture from an image group, a caption and a tooltip, and state
// values added or removed: 8 hides a button, 20 disables it.
#pragma once

#include <QList>
#include <QToolBar>

#include "widgets/ImageGroup.h"

class QToolButton;

class ImageToolBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int HiddenState = 8;
    static constexpr int DisabledState = 20;

    explicit ImageToolBar(QWidget* parent = nullptr);

    // Sets the picture source; buttons already added take their pictures anew.
    void setImageGroup(const ImageGroup& group);

    // The long text becomes the tooltip and the short one the caption; a button with
    // one text passes it as both. Answers the new index.
    int addButton(int pictureNumber, const QString& longText, const QString& shortText);
    int addSeparatorItem();
    int itemCount() const { return static_cast<int>(items_.size()); }
    bool isSeparator(int index) const;

    QString buttonText(int index) const;      // caption; empty for a separator
    QString buttonLongText(int index) const;  // tooltip
    QString buttonShortText(int index) const; // caption
    int buttonPicture(int index) const;       // -1 for a separator

    // State values are added and removed as whole values; a button is hidden while
    // HiddenState is on and disabled while DisabledState is on.
    void addButtonState(int index, int value);
    void removeButtonState(int index, int value);
    bool hasButtonState(int index, int value) const;
    int buttonState(int index) const; // the sum of the values that are on
    bool isButtonVisible(int index) const;
    bool isButtonEnabled(int index) const;

    // List style: captions beside the pictures (on) or pictures only (off).
    void setTextsShown(bool on);
    bool textsShown() const { return textsShown_; }

    QToolButton* buttonWidget(int index) const;

signals:
    void buttonClicked(int index);

private:
    struct Item {
        QAction* action = nullptr;
        int picture = -1;
        QString longText;
        QString shortText;
        QList<int> states;
    };
    void applyState(const Item& item);
    void applyPicture(const Item& item);

    ImageGroup images_;
    QList<Item> items_;
    bool textsShown_ = true;
};
