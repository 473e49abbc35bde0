#include "widgets/FontColourDialog.h"

#include "widgets/ColourPicker.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The font choice's sample is its one line edit inside a group box.
QLineEdit* sampleOf(QFontDialog* fonts) {
    for (auto* edit : fonts->findChildren<QLineEdit*>())
        if (qobject_cast<QGroupBox*>(edit->parentWidget()))
            return edit;
    return nullptr;
}

// Strikeout and underline are no part of the choice this dialog gives back; their
// group stays in place, greyed, so the layout (and the sample's height) holds.
void disableEffects(QFontDialog* fonts) {
    for (auto* group : fonts->findChildren<QGroupBox*>())
        if (group->findChild<QCheckBox*>())
            group->setEnabled(false);
}

} // namespace

FontColourDialog::FontColourDialog(const QFont& font, const QColor& colour, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("选择字体对话框"));

    // The font dialog as a plain child widget: its own buttons hidden, ours below.
    fonts_ = new QFontDialog(font, this);
    fonts_->setObjectName(QStringLiteral("字体选择"));
    fonts_->setWindowFlags(Qt::Widget);
    fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts_->setSizeGripEnabled(false);
    disableEffects(fonts_);
    fonts_->installEventFilter(this);
    // Enter in its lists ends the embedded dialog alone; it ends the whole one.
    connect(fonts_, &QDialog::finished, this, [this](int result) {
        fonts_->setVisible(true);
        done(result);
    });

    colour_ = new ColourPicker;
    colour_->setObjectName(QStringLiteral("字体颜色"));
    colour_->setToolTip(QStringLiteral("字体颜色"));
    colour_->setColour(colour);
    showColourInSample(colour_->colour());
    connect(colour_, &ColourPicker::colourChanged, this, &FontColourDialog::showColourInSample);
    auto* colourLabel = new QLabel(QStringLiteral("颜色:"));
    colourLabel->setBuddy(colour_);

    auto* ok = new QPushButton(QStringLiteral("确定"));
    ok->setObjectName(QStringLiteral("确定"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"));
    cancel->setObjectName(QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(colourLabel);
    row->addWidget(colour_);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts_);
    layout->addLayout(row);
}

bool FontColourDialog::eventFilter(QObject* watched, QEvent* event) {
    // Left to the embedded dialog, Escape would hide only it and Enter in its
    // boxes would find no visible default button; both answer for the whole one.
    if (watched == fonts_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Cancel)) {
            reject();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FontColourDialog::showColourInSample(const QColor& colour) {
    if (QLineEdit* sample = sampleOf(fonts_)) {
        QPalette palette = sample->palette();
        palette.setColor(QPalette::Text, colour);
        sample->setPalette(palette);
    }
}

QFont FontColourDialog::selectedFont() const {
    return fonts_->currentFont();
}

QColor FontColourDialog::selectedColour() const {
    return colour_->colour();
}

int FontColourDialog::selectedColourReference() const {
    return colour_->colourReference();
}
