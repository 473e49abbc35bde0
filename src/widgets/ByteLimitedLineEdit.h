// A line edit whose input limit counts bytes of code page 936 (GBK). Characters GBK
// cannot hold are refused at input, so nothing is ever stored as "?". Optional
// password echo with "*".
#pragma once

#include <QLineEdit>

class ByteLimitedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ByteLimitedLineEdit(QWidget* parent = nullptr);

    // 0 = no byte limit (characters outside GBK are still refused).
    void setByteLimit(int bytes);
    int byteLimit() const { return byteLimit_; }

    void setPasswordEcho(bool on);
    bool passwordEcho() const { return echoMode() == QLineEdit::Password; }

    // GBK bytes of a text; -1 when it holds a character GBK cannot encode, or a NUL.
    static int gbkByteCount(const QString& text);
    // text without the characters gbkByteCount refuses; those go to *dropped,
    // each once, in the order they came.
    static QString withoutRefused(const QString& text, QString* dropped);

    // Whether the user's edit of oldText into newText is let through.
    bool acceptsEdit(const QString& oldText, const QString& newText) const;

signals:
    // An edit of the user's (typed, composed, pasted, dropped) held characters
    // GBK cannot hold: they were left out and the rest arrived. Not raised when
    // nothing else came, nor with password echo, where a password without them
    // would not be the one typed.
    void charactersRefused(const QString& characters);

private:
    int byteLimit_ = 0;
    QString acceptedText_;
};
