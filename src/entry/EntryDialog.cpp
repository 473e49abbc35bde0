/*
 * Builds the entry dialog at fixed coordinates, paints it in the host's skin and passes the user's
 * clicks to EntryEditor, which fills the controls and reads them back. The constructor only
 * creates and connects; created() then applies the skin and has the editor fill in the values. The
 * editor must have bound the dialog before created(), because its init() returns early without
 * one. Closing by button, by Escape or from the editor ends in closeDialog().
 */
#include "entry/internal/EntryDialog.h"

#include "entry/EntryDialogNames.h"
#include "entry/EntryEditor.h"
#include "entry/internal/DialogSkin.h"
#include "host/HostServices.h"
#include "widgets/BackgroundFill.h"
#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/GbkPlainTextEdit.h"
#include "widgets/ImageGroup.h"
#include "widgets/NamedControl.h"
#include "widgets/PictureButton.h"
#include "widgets/ScreenFit.h"
#include "widgets/TransparentLabel.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QToolTip>

namespace {

// Fills a list with two-digit numbers from 00, so that an item's index is its value: a count of 24
// gives 00 to 23, and index 7 reads "07". The editor relies on this, setting and reading hours and
// minutes as list indexes.
QComboBox* numberList(QWidget* parent, const char* name, const QRect& geometry, int count) {
    auto* list = named(new QComboBox(parent), name, geometry);
    for (int i = 0; i < count; ++i)
        list->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    list->setMaxVisibleItems(12);
    return list;
}

// Starts disabled: the box opens when the user ticks 需要密码, or when the editor loads an entry that
// has a password.
ByteLimitedLineEdit* passwordEdit(QWidget* parent, const char* name, const QRect& geometry, int bytes) {
    auto* edit = named(new ByteLimitedLineEdit(parent), name, geometry);
    edit->setByteLimit(bytes);
    edit->setPasswordEcho(true);
    edit->setEnabled(false);
    return edit;
}

PictureButton* pictureButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
    auto* button = PictureButton::neverDefault(name, QString::fromUtf8(caption), parent);
    button->setGeometry(geometry);
    return button;
}

} // namespace

EntryDialog::EntryDialog(EntryEditor& editor, HostServices& host, QWidget* parent)
    : CreatedDialog(parent), editor_(editor), host_(host) {
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Controls placed by coordinates: a larger window would only add blank room.
    setFixedSize(420, 300);
    // Over the window it was opened from, inside the screen.
    ScreenFit::keep(this);
    // Set on the window, from which the child controls inherit it.
    DialogSkin::useDesignFont(this);
    // The controls must exist before connectEvents(), which connects to their pointers.
    createControls();
    connectEvents();
}

EntryDialog::~EntryDialog() = default;

// Each control is a child of the dialog, which deletes it. The order of creation is also the
// default Tab order, so moving a block here changes how the keyboard walks through the boxes.
void EntryDialog::createControls() {
    struct Label {
        const char* name;
        const char* text;
        QRect geometry;
    };
    const Label labels[] = {
        {"标签7", "日程日期：", {8, 8, 60, 20}},    {"标签5", "事务类型：", {212, 9, 60, 20}},
        {"标签1", "开始时间：", {8, 33, 60, 20}},   {"标签2", "：", {136, 33, 16, 24}},
        {"标签3", "结束时间：", {212, 33, 60, 20}}, {"标签4", "：", {340, 33, 16, 24}},
        {"标签8", "日程标题：", {8, 58, 60, 20}},   {"标签6", "日程内容：", {8, 82, 60, 20}},
    };
    // Collected for applySkin(), which fills the background of each label in this list.
    for (const Label& l : labels)
        labels_ << named(new QLabel(QString::fromUtf8(l.text), this), l.name, l.geometry);

    dateBox_ = named(new QDateEdit(this), EntryDialogNames::dateBox, {73, 8, 131, 21});
    dateBox_->setCalendarPopup(true);
    dateBox_->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    // The days a stored date can name and every reader of it places (four
    // digits of year, none before year 1): Qt's own range would start in 1752
    // and move an older stored day when the entry is opened and saved.
    dateBox_->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    // Weeks start on Sunday and the days are headed 日 一 二 …, as in the main
    // window's calendar, whatever the locale says.
    dateBox_->calendarWidget()->setFirstDayOfWeek(Qt::Sunday);
    dateBox_->calendarWidget()->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    kind_ = named(new QComboBox(this), EntryDialogNames::kindList, {277, 9, 131, 20});
    // The order matters: the editor works with the index, and a new entry selects index 0, 工作事务.
    kind_->addItems({QStringLiteral("工作事务"), QStringLiteral("个人事务")});

    startHour_ = numberList(this, EntryDialogNames::startHourList, {73, 33, 60, 20}, 24);
    startMinute_ = numberList(this, EntryDialogNames::startMinuteList, {147, 33, 57, 20}, 60);
    endHour_ = numberList(this, EntryDialogNames::endHourList, {277, 33, 60, 20}, 24);
    endMinute_ = numberList(this, EntryDialogNames::endMinuteList, {351, 33, 57, 20}, 60);

    title_ = named(new ByteLimitedLineEdit(this), EntryDialogNames::titleBox, {73, 58, 334, 20});
    title_->setByteLimit(titleByteLimit);
    // No byte limit is set on this box; the editor checks the length when the entry is stored.
    content_ = named(new GbkPlainTextEdit(this), EntryDialogNames::contentBox, {73, 82, 335, 97});
    content_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control, as in the other boxes.
    content_->setTabChangesFocus(true);

    passwordCheck_ = named(new QCheckBox(QStringLiteral("需要密码"), this), EntryDialogNames::passwordCheck,
                           {72, 184, 70, 20});
    password_ = passwordEdit(this, EntryDialogNames::passwordBox, {146, 184, 94, 20}, passwordByteLimit);
    // Not added to labels_, so applySkin() gives it no filled background.
    confirmationLabel_ = named(new TransparentLabel(QStringLiteral("确认密码："), this),
                               EntryDialogNames::confirmationLabel, {253, 184, 60, 20});
    confirmation_ =
        passwordEdit(this, EntryDialogNames::confirmationBox, {313, 184, 94, 20}, passwordByteLimit);
    remindCheck_ = named(new QCheckBox(QStringLiteral("使用弹出窗口提醒自己"), this),
                         EntryDialogNames::remindCheck, {72, 208, 208, 17});
    // A new entry keeps this tick, because the editor's defaults leave the box alone. Loading an
    // entry replaces it with the stored value, and 重  填 clears it.
    remindCheck_->setChecked(true);
    // Starts at x 253, inside the reminder box, which spans 72 to 279. Created later, it lies on
    // top and gets the clicks there.
    followCheck_ = named(new QCheckBox(QStringLiteral("关注此日程"), this), EntryDialogNames::followCheck,
                         {253, 208, 80, 16});

    storeButton_ = pictureButton(this, EntryDialogNames::storeButton, "确  定", {154, 240, 80, 20});
    resetButton_ = pictureButton(this, EntryDialogNames::resetButton, "重  填", {240, 240, 80, 20});
    closeButton_ = pictureButton(this, EntryDialogNames::closeButton, "关  闭", {326, 240, 80, 20});

    // A screen reader reads each box by the label beside it.
    const std::pair<QWidget*, const char*> names[] = {
        {dateBox_, "日程日期"},        {kind_, "事务类型"},
        {startHour_, "开始时间 小时"}, {startMinute_, "开始时间 分钟"},
        {endHour_, "结束时间 小时"},   {endMinute_, "结束时间 分钟"},
        {title_, "日程标题"},          {content_, "日程内容"},
        {password_, "密码"},           {confirmation_, "确认密码"},
    };
    // The check boxes and buttons are not in the table, as they carry their own text.
    for (const auto& [control, name] : names)
        control->setAccessibleName(QString::fromUtf8(name));
}

void EntryDialog::connectEvents() {
    // A successful store closes the dialog from inside this call, so nothing may follow it that
    // counts on an open dialog.
    connect(storeButton_, &QPushButton::clicked, this, [this] {
        host_.trace("008_2004_003");
        editor_.storeClicked();
    });
    connect(resetButton_, &QPushButton::clicked, this, [this] {
        host_.trace("008_2004_002");
        editor_.reset();
    });
    // Uses clicked, not toggled: setChecked() called from code emits no clicked, so loading an
    // entry neither traces a click nor runs passwordToggled().
    connect(passwordCheck_, &QCheckBox::clicked, this, [this] {
        host_.trace("008_2004_004");
        editor_.passwordToggled();
    });
    connect(closeButton_, &QPushButton::clicked, this, [this] {
        host_.trace("008_2004_005");
        closeDialog();
    });
    // The input method query gives the cursor rectangle from outside the line edit, whose own
    // cursorRect() is protected.
    connect(title_, &ByteLimitedLineEdit::charactersRefused, this, [this](const QString& characters) {
        tellRefused(title_, title_->inputMethodQuery(Qt::ImCursorRectangle).toRect(), characters);
    });
    // cursorRect() is in the viewport's coordinates, so the viewport is passed as the box to map
    // from.
    connect(content_, &GbkPlainTextEdit::charactersRefused, this, [this](const QString& characters) {
        tellRefused(content_->viewport(), content_->cursorRect(), characters);
    });
}

// Beside the cursor, without a box to answer: the paste itself went on.
void EntryDialog::tellRefused(QWidget* box, const QRect& cursor, const QString& characters) {
    QStringList shown;
    for (qsizetype at = 0; at < characters.size();) {
        // A character beyond U+FFFF takes two UTF-16 units, the high surrogate first, and must
        // stay whole: U+1F600 is D83D DE00, so length is 2 and both are shown as one. A high
        // surrogate at the very end is taken alone and shows as its code, as a tab does with
        // U+0009.
        const qsizetype length = characters.at(at).isHighSurrogate() && at + 1 < characters.size() ? 2 : 1;
        const QString character = characters.mid(at, length);
        at += length;
        // A control character shows as its code, which the user can look up.
        shown << (character.at(0).isPrint() || length == 2
                      ? character
                      : QStringLiteral("U+%1")
                            .arg(character.at(0).unicode(), 4, 16, QLatin1Char('0'))
                            .toUpper());
    }
    refusedNotice_ = QStringLiteral("以下字符无法保存，已略去：") + shown.join(QStringLiteral("、"));
    // showText() wants screen coordinates, while cursor is relative to box.
    QToolTip::showText(box->mapToGlobal(cursor.bottomLeft()), refusedNotice_, box);
}

// Runs after construction and before the dialog's modal loop. init() may already call
// closeDialog() in here, when the entry cannot be read or its password is not accepted.
void EntryDialog::created() {
    host_.trace("008_2004_001");
    whileCreating([this] {
        applySkin();
        editor_.init();
    });
}

void EntryDialog::closeDialog() {
    closeWindow();
}

void EntryDialog::applySkin() {
    const QColor background = DialogSkin::background(host_);
    BackgroundFill::fill(this, background);
    for (QLabel* label : labels_)
        BackgroundFill::fill(label, background);
    for (QCheckBox* box : {passwordCheck_, remindCheck_, followCheck_}) {
        BackgroundFill::fill(box, background);
        // A check box fills with its Button colour otherwise: a lighter block on the dialog.
        box->setBackgroundRole(QPalette::Window);
    }

    // Fetched from the host once and used for all three buttons.
    const ImageGroup pictures(host_.skinButtonImages());
    storeButton_->setStatePictures(pictures, 18, 19, 20);
    resetButton_->setStatePictures(pictures, 87, 88, 89);
    closeButton_->setStatePictures(pictures, 96, 97, 98);
}

// Sees only keys the focused control has not taken: Enter in the content box still starts a new
// line there.
void EntryDialog::keyPressEvent(QKeyEvent* event) {
    // Enter stores nothing by itself; Escape closes, as 关  闭 does.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Accepted here so that QDialog does not get the key and press a default button.
        event->accept();
        return;
    case Qt::Key_Escape:
        event->accept();
        // Clicking the button instead of calling closeDialog() also writes the button's trace;
        // QDialog's own handling of Escape would reject the dialog and bypass both.
        closeButton_->click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
