// A group box on a background of its own, framed by a one-pixel line with its
// title set into the top edge, 8 pixels from the left. Drawn by the box itself:
// a style sheet would put every control inside it under the slower style-sheet
// style, which the window pays for each time it opens.
#pragma once

#include <QColor>
#include <QGroupBox>

class FramedGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit FramedGroupBox(const QString& title, QWidget* parent = nullptr);

    void setColours(const QColor& background, const QColor& border);
    QColor background() const { return background_; }
    QColor border() const { return border_; }

    // The frame's top edge runs this far below the box's top, through the title.
    static constexpr int frameTop = 7;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect titleRect() const;

    QColor background_{Qt::white};
    QColor border_{Qt::black};
};
