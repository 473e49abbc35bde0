#include "widgets/ByteLimitedLineEdit.h"

#include <QStringEncoder>
#include <algorithm>

// Judged on textEdited, which only the user's edits raise (keys, input methods,
// paste, drop, insert): a text put in by code is taken as it is. A refused edit puts
// the text back as it was, so a typed or pasted character simply does not arrive.
ByteLimitedLineEdit::ByteLimitedLineEdit(QWidget* parent) : QLineEdit(parent) {
    // The text the edit holds, not the one announced: after a refusal the edit still
    // announces the refused text once, behind the text put back.
    connect(this, &QLineEdit::textChanged, this, [this] { acceptedText_ = text(); });
    // textEdited comes before textChanged: acceptedText_ still holds the text before the edit.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString before = acceptedText_;
        if (acceptsEdit(before, text))
            return;
        // A pasted text with characters GBK cannot hold: the rest arrives, if it fits.
        QString dropped;
        const QString kept =
            gbkByteCount(before) >= 0 && !passwordEcho() ? withoutRefused(text, &dropped) : text;
        const int cursor = cursorPosition() - static_cast<int>(text.size() - kept.size());
        if (!dropped.isEmpty() && kept != before && acceptsEdit(before, kept)) {
            setText(kept);
            setCursorPosition(std::clamp(cursor, 0, static_cast<int>(kept.size())));
            emit charactersRefused(dropped);
            return;
        }
        // Nothing but refused characters (a NUL from Ctrl+Space, say), or a rest
        // too long for the limit: refused quietly, as any edit past the limit.
        const int restored = cursorPosition() - static_cast<int>(text.size() - before.size());
        setText(before);
        setCursorPosition(std::clamp(restored, 0, static_cast<int>(before.size())));
    });
}

// A text put in by code may already pass the limit or hold a character outside GBK;
// the user can still shorten it, but never make it longer.
bool ByteLimitedLineEdit::acceptsEdit(const QString& oldText, const QString& newText) const {
    const int bytes = gbkByteCount(newText);
    const int before = gbkByteCount(oldText);
    if (bytes < 0)
        return before < 0 && newText.size() < oldText.size();
    // Past the limit only as a shortening; bytes of a text outside GBK are unknown,
    // so there its characters are compared.
    if (byteLimit_ > 0 && bytes > byteLimit_)
        return before >= 0 ? bytes < before : newText.size() < oldText.size();
    return true;
}

void ByteLimitedLineEdit::setByteLimit(int bytes) {
    byteLimit_ = bytes > 0 ? bytes : 0;
}

void ByteLimitedLineEdit::setPasswordEcho(bool on) {
    setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
    // The echo character is "*" on every platform style.
    setStyleSheet(on ? QStringLiteral("lineedit-password-character: 42;") : QString());
}

QString ByteLimitedLineEdit::withoutRefused(const QString& text, QString* dropped) {
    if (gbkByteCount(text) >= 0)
        return text;
    QString kept;
    kept.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        // One code point at a time, so a character outside the basic plane goes whole.
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(at, length);
        at += length;
        if (gbkByteCount(character) >= 0)
            kept += character;
        else if (!dropped->contains(character))
            *dropped += character;
    }
    return kept;
}

int ByteLimitedLineEdit::gbkByteCount(const QString& text) {
    // The converter writes "€" and U+F8F5 as the single bytes 0x80 and 0xFF, which
    // the server's gbk refuses ("Incorrect string value"): they cannot be stored.
    if (text.contains(QChar(0x20AC)) || text.contains(QChar(0xF8F5)))
        return -1;
    // A NUL ends the text at every C string it passes on its way to the server.
    if (text.contains(QChar(0)))
        return -1;
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return -1;
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return -1;
    return static_cast<int>(bytes.size());
}
