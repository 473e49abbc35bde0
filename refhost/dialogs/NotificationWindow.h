// A small reminder window: the title and text of one notification and the two
// answers the short-message service knows.
#pragma once

#include <QDialog>

namespace refhost::dialogs {

class NotificationWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int DealtWith = 3;
    static constexpr int RemindLater = 1;

    NotificationWindow(const QString& title, const QString& text, QWidget* parent = nullptr);

    // Modal; closing the window counts as "remind later".
    int ask();

private:
    int answer_ = RemindLater;
};

} // namespace refhost::dialogs
