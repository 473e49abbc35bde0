// A multi-line edit that refuses, at input, any character code page 936 (GBK)
// cannot hold: a typed, composed, pasted or dropped text arrives without them
// (and says which were left out), so nothing is ever stored as "?". No length
// limit.
#pragma once

#include <QPlainTextEdit>

class GbkPlainTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit GbkPlainTextEdit(QWidget* parent = nullptr);

    static bool acceptsInput(const QString& text);

signals:
    // An input held characters GBK cannot hold: the rest arrived without them.
    void charactersRefused(const QString& characters);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // What GBK holds of text, at the cursor; the rest named by the signal.
    void insertKept(const QString& text);
};
