// The host's message box for a catalogue id: text, icon and buttons from the
// catalogue, the caller's extra text below, answers as Windows button codes.
#pragma once

#include "HostCore.h"

#include <QMessageBox>

namespace refhost::dialogs {

class HostMessageBox : public QMessageBox {
    Q_OBJECT
public:
    // entry = nullopt for an id the catalogue does not know: the id itself is shown.
    HostMessageBox(const QString& messageId, const std::optional<CatalogueEntry>& entry,
                   const QString& extraText, QWidget* parent = nullptr);

    // Shows the box modally; the Windows code of the button chosen (closing the
    // window counts as the catalogue's default answer).
    int ask();

    // The text shown for an id and an extra text.
    static QString composeText(const QString& messageId, const std::optional<CatalogueEntry>& entry,
                               const QString& extraText);

private:
    static constexpr int MinimumTextWidth = 300;
    void addAnswer(QMessageBox::StandardButton button, const QString& caption, int code);
    QHash<QAbstractButton*, int> codes_;
    QAbstractButton* last_ = nullptr;
    int defaultAnswer_ = 1;
};

} // namespace refhost::dialogs
