/*
 * Checks typed, composed and pasted or dropped text before the base class inserts it. Text that
 * GBK can hold takes the normal path unchanged. Otherwise insertKept inserts what remains and
 * emits charactersRefused with what was left out.
 */
#include "widgets/GbkPlainTextEdit.h"

#include "widgets/ByteLimitedLineEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

GbkPlainTextEdit::GbkPlainTextEdit(QWidget* parent) : QPlainTextEdit(parent) {}

bool GbkPlainTextEdit::acceptsInput(const QString& text) {
    return text.isEmpty() || ByteLimitedLineEdit::gbkByteCount(text) >= 0;
}

void GbkPlainTextEdit::keyPressEvent(QKeyEvent* event) {
    // Keys without text, such as the arrows, count as accepted and keep their editing function.
    if (!acceptsInput(event->text())) {
        event->accept();
        // A single key's character (a NUL from Ctrl+Space, say) is refused quietly.
        QString dropped;
        if (!ByteLimitedLineEdit::withoutRefused(event->text(), &dropped).isEmpty())
            insertKept(event->text());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void GbkPlainTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!acceptsInput(event->commitString())) {
        // The composition ends with what GBK holds of its text.
        QInputMethodEvent kept;
        // An event without text removes the preedit string, and the commit string then goes in
        // separately through insertKept.
        QPlainTextEdit::inputMethodEvent(&kept);
        insertKept(event->commitString());
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void GbkPlainTextEdit::insertKept(const QString& text) {
    QString dropped;
    const QString kept = ByteLimitedLineEdit::withoutRefused(text, &dropped);
    if (!kept.isEmpty())
        insertPlainText(kept);
    // Emitted even when nothing was left to insert, so the key handler checks for a remainder
    // before it calls this.
    emit charactersRefused(dropped);
}

bool GbkPlainTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return QPlainTextEdit::canInsertFromMimeData(source);
}

void GbkPlainTextEdit::insertFromMimeData(const QMimeData* source) {
    if (acceptsInput(source->text())) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    insertKept(source->text());
}
