// A colour picker: a button that shows its colour and opens the colour dialog on a
// click. Colours also read and write as 0x00BBGGRR integers, the stored layout.
#pragma once

#include <QColor>
#include <QPushButton>

class ColourPicker : public QPushButton {
    Q_OBJECT
public:
    explicit ColourPicker(QWidget* parent = nullptr);

    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);
    int colourReference() const;
    void setColourReference(int bgr);

    QSize sizeHint() const override;

signals:
    void colourChanged(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose();

    QColor colour_{Qt::white};
};
