#include "entry/EntryEditor.h"

#include "data/ScheduleEncoding.h"
#include "data/ScheduleStatements.h"
#include "entry/EntryDialog.h"
#include "entry/EntryFormMapping.h"
#include "entry/EntryValidation.h"
#include "entry/PasswordPrompt.h"
#include "entry/ScheduleViews.h"
#include "entry/TimeListPositions.h"
#include "host/HostServices.h"
#include "host/MessageIds.h"
#include "host/ModuleContext.h"
#include "host/ModuleValues.h"
#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/GbkPlainTextEdit.h"
#include "widgets/PictureButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRegularExpression>
#include <optional>
#include <utility>

namespace {

const QString statementFailed = QStringLiteral("执行SQL语句失败。");
// The server's refusal of a text longer than its column (ER_DATA_TOO_LONG).
constexpr unsigned dataTooLong = 1406;
// Its refusal of a text it cannot read in the column's character set
// (ER_TRUNCATED_WRONG_VALUE_FOR_FIELD); also what a gbk text too long for its
// column gets when the cut falls inside a double-byte character.
constexpr unsigned incorrectStringValue = 1366;

// The column a refusal names: 'c' in "Data too long for column 'c' at row 1",
// `c` (the last of `db`.`table`.`c`) in "... for column `db`.`zg_rc`.`c` at row 1".
QString refusedColumn(const QString& serverText) {
    static const QRegularExpression quoted(QStringLiteral("column .*[`']([^`']+)[`'] at row"));
    const QRegularExpressionMatch named = quoted.match(serverText);
    return named.hasMatch() ? named.captured(1) : QString();
}

// The text this store sent for a column of zg_rc.
std::optional<QString> sentText(const EntryValues& values, const QString& column) {
    const std::pair<const char*, const QString*> columns[] = {
        {"职工编号", &values.staffNumber}, {"日志日期", &values.date},   {"开始时间", &values.start},
        {"结束时间", &values.end},         {"事务类型", &values.kind},   {"日志标题", &values.title},
        {"日志内容", &values.content},     {"是否提醒", &values.remind}, {"是否关注", &values.followed},
        {"查看密码", &values.password},
    };
    for (const auto& [name, text] : columns)
        if (column == QString::fromUtf8(name))
            return *text;
    return std::nullopt;
}

// The message and log codes of one kind of store.
struct StoreOutcome {
    const char* traceId;
    const char* doneMessage;
    const char* doneLog;
    const char* failedLog;
    const char* failedMessage;
};

const StoreOutcome insertOutcome{"008_1003_004", MessageId::saved, LogCode::inserted, LogCode::insertFailed,
                                 MessageId::saveFailed};
const StoreOutcome updateOutcome{"008_1003_005", MessageId::changed, LogCode::updated, LogCode::updateFailed,
                                 MessageId::changeFailed};

void setPositions(QComboBox* hour, QComboBox* minute, TimeListPositions::Positions p) {
    hour->setCurrentIndex(p.hour);
    minute->setCurrentIndex(p.minute);
}

} // namespace

EntryEditor::EntryEditor(HostServices& host, ModuleContext& context, ModuleValues& values,
                         ScheduleViews& views)
    : host_(host), context_(context), values_(values), views_(views) {
    // Made at start-up, before any staff number is known.
    host_.traceWithoutContext("008_1003_001");
}

EntryEditor::~EntryEditor() = default;

void EntryEditor::open() {
    // A dialog opened while another is open gives the outer one back its
    // controls when it closes.
    const QPointer<EntryDialog> outer = dialog_;
    const QStringList outerLoaded = loaded_;
    loaded_.clear();
    // Owned by the window it opens over, which centres it there.
    EntryDialog dialog(*this, host_, QApplication::activeModalWidget());
    bind(&dialog);
    dialog.created();
    dialog.execUnlessClosed();
    bind(outer);
    loaded_ = outerLoaded;
}

void EntryEditor::bind(EntryDialog* dialog) {
    dialog_ = dialog;
}

void EntryEditor::message(const QString& id, const QString& extraText) {
    host_.messageBox(context_.connectionHandle, id, extraText);
}

void EntryEditor::log(const QString& code, const QString& text) {
    host_.logReport(context_.connectionHandle, context_.staffNumber, QStringLiteral("008"), code, text);
}

void EntryEditor::closeDialog() {
    if (dialog_)
        dialog_->closeDialog();
}

void EntryEditor::init() {
    host_.trace("008_1003_002");
    if (!dialog_)
        return;
    if (values_.entryMode == EntryMode::New) {
        dialog_->setWindowTitle(QStringLiteral("新建日程"));
        values_.storedViewPassword.clear();
        showDefaults();
        dialog_->titleBox()->setFocus();
    } else if (values_.entryMode == EntryMode::Edit) {
        dialog_->setWindowTitle(QStringLiteral("修改日程"));
        dialog_->storeButton()->setText(QStringLiteral("修  改"));
        loadEntry();
    }
}

// Server date, 工作事务, 08:00 to 17:00: the defaults of a new entry and of 重填.
void EntryEditor::showDefaults() {
    dialog_->dateBox()->setDate(views_.serverDate());
    dialog_->kindList()->setCurrentIndex(0);
    setPositions(dialog_->startHourList(), dialog_->startMinuteList(), {8, 0});
    setPositions(dialog_->endHourList(), dialog_->endMinuteList(), {17, 0});
}

namespace {
// The columns the dialog shows, in the order of the fields read.
const char* const dialogColumns[] = {"日志日期", "开始时间", "结束时间", "事务类型", "日志标题",
                                     "日志内容", "查看密码", "是否提醒", "是否关注"};
} // namespace

bool EntryEditor::readEntry(QStringList& fields) {
    HostServices& host = host_;
    const ModuleContext& context = context_;
    const SqlStatement statement = ScheduleStatements(&host, context.connectionHandle)
                                       .entryForDialog(values_.editedEntryId, context.staffNumber);
    ResultSet result = host.query(context.connectionHandle, statement.text);
    const HostServices::CallError error = HostServices::lastError(context.connectionHandle);
    log(LogCode::queried, statement.logText);
    if (!result.isValid()) {
        views_.reportFailure(error, MessageId::readFailed, QString());
        return false;
    }
    if (!result.hasRow()) {
        message(MessageId::entryNotFound);
        return false;
    }
    fields.clear();
    for (const char* column : dialogColumns) {
        QString value;
        if (!result.text(QString::fromUtf8(column), value)) {
            message(MessageId::entryNotRead);
            return false;
        }
        fields << value;
    }
    return true;
}

void EntryEditor::loadEntry() {
    host_.trace("008_1003_003");
    if (!dialog_)
        return;
    QStringList field;
    if (!readEntry(field)) {
        closeDialog();
        return;
    }
    // A date that does not read as one would leave the box at the widget's own
    // default, and 确  定 would move the entry there.
    const QDate date = ScheduleEncoding::readDateKey(field[0]);
    if (!date.isValid()) {
        message(MessageId::entryNotRead);
        closeDialog();
        return;
    }
    const QString& password = field[6];

    if (!password.isEmpty()) {
        values_.expectedPassword = password;
        values_.passwordAccepted = false;
        if (prompt_)
            prompt_->ask();
        if (!dialog_ || !values_.passwordAccepted) {
            closeDialog();
            return;
        }
    }

    dialog_->dateBox()->setDate(date);
    auto fromStored = [](const QString& stored, QComboBox* hour, QComboBox* minute) {
        setPositions(
            hour, minute,
            TimeListPositions::forStoredTime(stored, {hour->currentIndex(), minute->currentIndex()}));
    };
    fromStored(field[1], dialog_->startHourList(), dialog_->startMinuteList());
    fromStored(field[2], dialog_->endHourList(), dialog_->endMinuteList());
    QComboBox* kind = dialog_->kindList();
    kind->setCurrentIndex(TimeListPositions::forStoredKind(field[3], kind->currentIndex()));
    dialog_->titleBox()->setText(field[4]);
    dialog_->contentBox()->setPlainText(field[5]);

    // The stored value is kept for this entry only, also when it is empty, so a
    // password of an entry opened earlier never reaches this one.
    values_.storedViewPassword = password;
    dialog_->passwordCheck()->setChecked(!password.isEmpty());
    if (!password.isEmpty()) {
        dialog_->passwordBox()->setEnabled(true);
        dialog_->confirmationBox()->setEnabled(true);
        dialog_->passwordBox()->clear();
        dialog_->confirmationBox()->clear();
    }
    dialog_->remindCheck()->setChecked(ScheduleEncoding::isTrue(field[7]));
    dialog_->followCheck()->setChecked(ScheduleEncoding::isTrue(field[8]));
    loaded_ = field;
}

EntryForm EntryEditor::form() const {
    EntryForm f;
    if (!dialog_)
        return f;
    f.date = dialog_->dateBox()->date();
    f.startHour = dialog_->startHourList()->currentIndex();
    f.startMinute = dialog_->startMinuteList()->currentIndex();
    f.endHour = dialog_->endHourList()->currentIndex();
    f.endMinute = dialog_->endMinuteList()->currentIndex();
    f.kind = dialog_->kindList()->currentIndex();
    f.title = dialog_->titleBox()->text();
    // A line break is stored as CR LF, the form the entries' other readers and
    // writers use; the edit itself holds it as one character.
    f.content = dialog_->contentBox()->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    f.password = dialog_->passwordBox()->text();
    f.confirmation = dialog_->confirmationBox()->text();
    f.passwordTicked = dialog_->passwordCheck()->isChecked();
    f.remind = dialog_->remindCheck()->isChecked();
    f.followed = dialog_->followCheck()->isChecked();
    return f;
}

void EntryEditor::insertEntry() {
    store(EntryStore::Insert);
}

void EntryEditor::updateEntry() {
    store(EntryStore::Update);
}

void EntryEditor::store(EntryStore kind) {
    const StoreOutcome& outcome = kind == EntryStore::Insert ? insertOutcome : updateOutcome;
    HostServices& host = host_;
    const ModuleContext& context = context_;
    host.trace(outcome.traceId);
    if (!dialog_)
        return;
    const EntryForm entered = form();
    if (const auto failure = EntryValidation::firstFailure(entered, kind)) {
        message(failure->messageId, failure->extraText);
        if (failure->focusPassword && dialog_)
            dialog_->passwordBox()->setFocus();
        return;
    }
    const std::optional<QString> password =
        EntryFormMapping::viewPassword(entered, kind, values_.storedViewPassword);
    const EntryValues values =
        EntryFormMapping::toValues(entered, context.staffNumber, password.value_or(QString()));
    const ScheduleStatements statements(&host, context.connectionHandle);
    const SqlStatement statement = kind == EntryStore::Insert
                                       ? statements.insertEntry(values)
                                       : statements.updateEntry(values, values_.editedEntryId);
    // A password that could not be hashed is a failed store: never an entry
    // without the password the user typed. Nothing ran, so nothing is logged.
    if (!password) {
        message(QString::fromLatin1(outcome.failedMessage), statementFailed);
        return;
    }
    // Known limits are checked here: the server would cut the text, or refuse
    // it with words that read like bad characters.
    if (const std::optional<QString> column = EntryValidation::overLongColumn(values)) {
        tooLong(*column);
        return;
    }
    if (kind == EntryStore::Update && !unchangedSinceLoad())
        return;
    if (host.execute(context.connectionHandle, statement.text) == 0) {
        const HostServices::CallError error = HostServices::lastError(context.connectionHandle);
        log(QString::fromLatin1(outcome.failedLog), statement.logText);
        storeFailed(kind, error, values);
        return;
    }
    message(QString::fromLatin1(outcome.doneMessage));
    log(QString::fromLatin1(outcome.doneLog), statement.logText);
    closeDialog();
    views_.showCurrentPage();
    views_.fillFollowedList();
    views_.emptyQueryList();
}

bool EntryEditor::unchangedSinceLoad() {
    QStringList now;
    if (!readEntry(now))
        return false;
    if (now == loaded_)
        return true;
    // Another writer (or the reminder check) changed it since it was opened:
    // storing would overwrite that with the older copy plus this user's edits.
    message(MessageId::changedElsewhere);
    return false;
}

void EntryEditor::tooLong(const QString& column, const QString& serverText) {
    message(MessageId::textTooLong,
            column.isEmpty() ? serverText : QStringLiteral("超长的一栏：%1").arg(column));
}

void EntryEditor::storeFailed(EntryStore kind, const HostServices::CallError& error,
                              const EntryValues& values) {
    const StoreOutcome& outcome = kind == EntryStore::Insert ? insertOutcome : updateOutcome;
    const QString column = refusedColumn(error.text);
    if (error.code == dataTooLong) {
        tooLong(column, error.text);
        return;
    }
    // Every text sent was one code page 936 holds (refused at input otherwise):
    // a column's refusal of such a text can only be its length.
    if (error.code == incorrectStringValue) {
        const std::optional<QString> sent = sentText(values, column);
        if (sent && ByteLimitedLineEdit::gbkByteCount(*sent) >= 0) {
            tooLong(column);
            return;
        }
    }
    // The server ran the change and it matched no row: the entry is gone.
    if (!error.failed() && kind == EntryStore::Update) {
        message(MessageId::entryNotFound);
        return;
    }
    views_.reportFailure(error, QString::fromLatin1(outcome.failedMessage), statementFailed);
}

void EntryEditor::reset() {
    host_.trace("008_1003_006");
    if (!dialog_)
        return;
    showDefaults();
    for (QLineEdit* box :
         {static_cast<QLineEdit*>(dialog_->passwordBox()),
          static_cast<QLineEdit*>(dialog_->confirmationBox()), static_cast<QLineEdit*>(dialog_->titleBox())})
        box->clear();
    dialog_->contentBox()->clear();
    for (QCheckBox* box : {dialog_->passwordCheck(), dialog_->remindCheck(), dialog_->followCheck()})
        box->setChecked(false);
}

void EntryEditor::save() {
    host_.trace("008_1003_007");
    if (values_.entryMode == EntryMode::New)
        insertEntry();
    else if (values_.entryMode == EntryMode::Edit)
        updateEntry();
    else
        return;
    host_.trace("008_1003_007");
}

void EntryEditor::passwordToggled() {
    host_.trace("008_1003_008");
    if (!dialog_)
        return;
    const bool ticked = dialog_->passwordCheck()->isChecked();
    for (ByteLimitedLineEdit* box : {dialog_->passwordBox(), dialog_->confirmationBox()}) {
        box->setEnabled(ticked);
        if (!ticked)
            box->clear();
    }
}

void EntryEditor::storeClicked() {
    views_.beginCloseGuard();
    save();
    views_.endCloseGuard();
}
