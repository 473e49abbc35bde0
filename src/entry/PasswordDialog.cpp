#include "entry/internal/PasswordDialog.h"

#include "entry/PasswordDialogNames.h"
#include "entry/PasswordPrompt.h"
#include "entry/internal/DialogSkin.h"
#include "host/HostServices.h"
#include "widgets/BackgroundFill.h"
#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/ImageGroup.h"
#include "widgets/PictureButton.h"
#include "widgets/ScreenFit.h"

#include <QLabel>

PasswordDialog::PasswordDialog(PasswordPrompt& prompt, HostServices& host, QWidget* parent)
    : CreatedDialog(parent), prompt_(prompt), host_(host) {
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(276, 70);
    ScreenFit::keep(this);
    setWindowTitle(QStringLiteral("请输入查看密码"));
    DialogSkin::useDesignFont(this);

    picture_ = new QLabel(this);
    picture_->setObjectName(PasswordDialogNames::picture);
    picture_->setGeometry(4, 6, 32, 31);
    picture_->setAlignment(Qt::AlignCenter);

    password_ = new ByteLimitedLineEdit(this);
    password_->setObjectName(PasswordDialogNames::passwordBox);
    password_->setGeometry(39, 14, 160, 20);
    password_->setByteLimit(passwordByteLimit);
    password_->setPasswordEcho(true);
    password_->setAccessibleName(QStringLiteral("查看密码"));

    confirm_ = new PictureButton(QStringLiteral("确定"), this);
    confirm_->setObjectName(PasswordDialogNames::confirmButton);
    confirm_->setGeometry(208, 14, 55, 20);
    // Enter in the password box answers as 确定 does.
    confirm_->setDefault(true);
    connect(confirm_, &QPushButton::clicked, this, [this] {
        host_.trace("008_2005_001");
        prompt_.check();
    });
    password_->setFocus();
}

PasswordDialog::~PasswordDialog() = default;

void PasswordDialog::created() {
    host_.trace("008_2005_002");
    BackgroundFill::fill(this, DialogSkin::background(host_));
    confirm_->setStatePictures(ImageGroup(host_.skinButtonImages()), 18, 19, 20);
    const QPixmap lock = ImageGroup(host_.skinToolBarImages()).picture(lockPicture);
    if (!lock.isNull())
        picture_->setPixmap(lock.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
