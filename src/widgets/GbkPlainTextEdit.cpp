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
    if (!acceptsInput(event->text())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void GbkPlainTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!acceptsInput(event->commitString())) {
        // The composition ends without its text.
        QInputMethodEvent empty;
        QPlainTextEdit::inputMethodEvent(&empty);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

bool GbkPlainTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return QPlainTextEdit::canInsertFromMimeData(source);
}

void GbkPlainTextEdit::insertFromMimeData(const QMimeData* source) {
    if (acceptsInput(source->text())) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString dropped;
    QMimeData kept;
    kept.setText(ByteLimitedLineEdit::withoutRefused(source->text(), &dropped));
    if (!kept.text().isEmpty())
        QPlainTextEdit::insertFromMimeData(&kept);
    emit charactersRefused(dropped);
}
