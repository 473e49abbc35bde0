// A multi-line edit that refuses, at input, any character code page 936 (GBK)
// cannot hold: a typed or composed one simply does not arrive, a pasted or
// dropped text arrives without them (and says so), so nothing is ever stored
// as "?". No length limit.
#pragma once

#include <QPlainTextEdit>

class GbkPlainTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit GbkPlainTextEdit(QWidget* parent = nullptr);

    static bool acceptsInput(const QString& text);

signals:
    // A paste or drop held characters GBK cannot hold: the rest arrived without them.
    void charactersRefused(const QString& characters);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
