#include "widgets/ByteLimitedLineEdit.h"

#include <QStringEncoder>
#include <QValidator>

namespace {

// Refuses any edit whose result GBK cannot hold or that passes the byte limit; the
// line edit keeps the text it had, so a typed or pasted character simply does not arrive.
class GbkByteValidator : public QValidator {
public:
    GbkByteValidator(const int& limit, QObject* parent) : QValidator(parent), limit_(limit) {}

    State validate(QString& input, int&) const override {
        const int bytes = ByteLimitedLineEdit::gbkByteCount(input);
        if (bytes < 0 || (limit_ > 0 && bytes > limit_))
            return Invalid;
        return Acceptable;
    }

private:
    const int& limit_;
};

} // namespace

ByteLimitedLineEdit::ByteLimitedLineEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new GbkByteValidator(byteLimit_, this));
}

void ByteLimitedLineEdit::setByteLimit(int bytes) {
    byteLimit_ = bytes > 0 ? bytes : 0;
}

void ByteLimitedLineEdit::setPasswordEcho(bool on) {
    setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
    // The echo character is "*" on every platform style.
    setStyleSheet(on ? QStringLiteral("lineedit-password-character: 42;") : QString());
}

int ByteLimitedLineEdit::gbkByteCount(const QString& text) {
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return -1;
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return -1;
    return static_cast<int>(bytes.size());
}
