// A multi-line edit that refuses, at input, any text code page 936 (GBK) cannot
// hold: a typed, composed, pasted or dropped text with such a character simply
// does not arrive, so nothing is ever stored as "?". No length limit.
#pragma once

#include <QPlainTextEdit>

class GbkPlainTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit GbkPlainTextEdit(QWidget* parent = nullptr);

    static bool acceptsInput(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
