// The view-password prompt window: a picture, the password box and 确定.
#pragma once

#include "widgets/CreatedDialog.h"

class ByteLimitedLineEdit;
class HostServices;
class PasswordPrompt;
class PictureButton;
class QLabel;

class PasswordDialog : public CreatedDialog {
    Q_OBJECT
public:
    static constexpr int passwordByteLimit = 10;
    // The lock in the host's tool-bar image group.
    static constexpr int lockPicture = 20;

    PasswordDialog(PasswordPrompt& prompt, HostServices& host, QWidget* parent = nullptr);
    ~PasswordDialog() override;

    // The created event: background and button pictures from the skin.
    void created();

    QLabel* picture() const { return picture_; }
    ByteLimitedLineEdit* passwordBox() const { return password_; }
    PictureButton* confirmButton() const { return confirm_; }

private:
    PasswordPrompt& prompt_;
    HostServices& host_;
    QLabel* picture_ = nullptr;
    ByteLimitedLineEdit* password_ = nullptr;
    PictureButton* confirm_ = nullptr;
};
