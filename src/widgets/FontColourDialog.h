// A font dialog that also chooses the text colour: the toolkit's font choice
// (family, style, size, its sample in the chosen colour) with a colour picker
// below it, 确定 and 取消. The colour also reads as a 0x00BBGGRR integer, as
// ColourPicker gives it.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class ColourPicker;
class QFontDialog;

class FontColourDialog : public QDialog {
    Q_OBJECT
public:
    FontColourDialog(const QFont& font, const QColor& colour, QWidget* parent = nullptr);

    QFont selectedFont() const;
    QColor selectedColour() const;
    int selectedColourReference() const;

    // The embedded font choice and the colour picker, for callers that set them.
    QFontDialog* fontChoice() const { return fonts_; }
    ColourPicker* colourPicker() const { return colour_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The sample of the font choice shows the chosen colour too.
    void showColourInSample(const QColor& colour);

    QFontDialog* fonts_ = nullptr;
    ColourPicker* colour_ = nullptr;
};
