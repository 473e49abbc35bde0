// A label without a background of its own: its parent shows through.
#pragma once

#include <QLabel>

class TransparentLabel : public QLabel {
    Q_OBJECT
public:
    explicit TransparentLabel(QWidget* parent = nullptr);
    explicit TransparentLabel(const QString& text, QWidget* parent = nullptr);
};
