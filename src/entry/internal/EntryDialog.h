// The entry dialog: every control under its design name and geometry. Its
// handlers make their trace call and pass each event to the EntryEditor, which
// does the work; the dialog itself only holds the controls.
#pragma once

#include "widgets/CreatedDialog.h"

class ByteLimitedLineEdit;
class EntryEditor;
class GbkPlainTextEdit;
class HostServices;
class PictureButton;
class TransparentLabel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;

class EntryDialog : public CreatedDialog {
    Q_OBJECT
public:
    static constexpr int titleByteLimit = 30;
    static constexpr int passwordByteLimit = 10;

    EntryDialog(EntryEditor& editor, HostServices& host, QWidget* parent = nullptr);
    ~EntryDialog() override;

    // The created event: skin, then the editor's init.
    void created();
    // Closes the dialog; while it is being created it is then never shown.
    void closeDialog();

    QDateEdit* dateBox() const { return dateBox_; }
    QComboBox* startHourList() const { return startHour_; }
    QComboBox* startMinuteList() const { return startMinute_; }
    QComboBox* endHourList() const { return endHour_; }
    QComboBox* endMinuteList() const { return endMinute_; }
    QComboBox* kindList() const { return kind_; }
    ByteLimitedLineEdit* titleBox() const { return title_; }
    // The last word on characters a paste left out, as the tip beside the cursor showed it.
    const QString& refusedNotice() const { return refusedNotice_; }
    GbkPlainTextEdit* contentBox() const { return content_; }
    ByteLimitedLineEdit* passwordBox() const { return password_; }
    ByteLimitedLineEdit* confirmationBox() const { return confirmation_; }
    QCheckBox* passwordCheck() const { return passwordCheck_; }
    QCheckBox* remindCheck() const { return remindCheck_; }
    QCheckBox* followCheck() const { return followCheck_; }
    PictureButton* storeButton() const { return storeButton_; }
    PictureButton* resetButton() const { return resetButton_; }
    PictureButton* closeButton() const { return closeButton_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void tellRefused(QWidget* box, const QRect& cursor, const QString& characters);
    void connectEvents();
    void applySkin();

    EntryEditor& editor_;
    HostServices& host_;

    QList<QLabel*> labels_;
    TransparentLabel* confirmationLabel_ = nullptr;
    QDateEdit* dateBox_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* startHour_ = nullptr;
    QComboBox* startMinute_ = nullptr;
    QComboBox* endHour_ = nullptr;
    QComboBox* endMinute_ = nullptr;
    ByteLimitedLineEdit* title_ = nullptr;
    GbkPlainTextEdit* content_ = nullptr;
    QCheckBox* passwordCheck_ = nullptr;
    ByteLimitedLineEdit* password_ = nullptr;
    ByteLimitedLineEdit* confirmation_ = nullptr;
    QCheckBox* remindCheck_ = nullptr;
    QCheckBox* followCheck_ = nullptr;
    PictureButton* storeButton_ = nullptr;
    PictureButton* resetButton_ = nullptr;
    PictureButton* closeButton_ = nullptr;
    QString refusedNotice_;
};
