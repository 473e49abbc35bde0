#include "entry/EntryEditor.h"

#include "data/ScheduleEncoding.h"
#include "data/ScheduleStatements.h"
#include "entry/EntryMerge.h"
#include "entry/PasswordPrompt.h"
#include "entry/ScheduleViews.h"
#include "entry/internal/EntryDialog.h"
#include "entry/internal/EntryFormMapping.h"
#include "entry/internal/EntryValidation.h"
#include "entry/internal/TimeListPositions.h"
#include "host/HostServices.h"
#include "host/MessageIds.h"
#include "host/ModuleContext.h"
#include "host/ModuleValues.h"
#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/GbkPlainTextEdit.h"
#include "widgets/ModalDialog.h"
#include "widgets/PictureButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRegularExpression>
#include <optional>

namespace {

const QString statementFailed = QStringLiteral("执行SQL语句失败。");
// The server's refusal of a text longer than its column (ER_DATA_TOO_LONG).
constexpr unsigned dataTooLong = 1406;
// Its refusal of a text it cannot read in the column's character set
// (ER_TRUNCATED_WRONG_VALUE_FOR_FIELD); also what a gbk text too long for its
// column gets when the cut falls inside a double-byte character.
constexpr unsigned incorrectStringValue = 1366;

// The message and log codes of one kind of store.
struct StoreOutcome {
    TraceId traceId;
    MessageId doneMessage;
    LogCode doneLog;
    LogCode failedLog;
    MessageId failedMessage;
};

const StoreOutcome insertOutcome{.traceId = "008_1003_004",
                                 .doneMessage = MessageId::saved,
                                 .doneLog = LogCode::inserted,
                                 .failedLog = LogCode::insertFailed,
                                 .failedMessage = MessageId::saveFailed};
const StoreOutcome updateOutcome{.traceId = "008_1003_005",
                                 .doneMessage = MessageId::changed,
                                 .doneLog = LogCode::updated,
                                 .failedLog = LogCode::updateFailed,
                                 .failedMessage = MessageId::changeFailed};

void setPositions(QComboBox* hour, QComboBox* minute, TimeListPositions::Positions p) {
    hour->setCurrentIndex(p.hour);
    minute->setCurrentIndex(p.minute);
}

} // namespace

EntryEditor::EntryEditor(HostServices& host, ModuleContext& context, ModuleValues& values,
                         ScheduleViews& views)
    : host_(host), context_(context), values_(values), views_(views), reports_(host, context) {
    // Made at start-up, before any staff number is known.
    host_.traceWithoutContext("008_1003_001");
}

EntryEditor::~EntryEditor() = default;

void EntryEditor::open(EntryMode mode, int entryId) {
    values_.entryMode = mode;
    if (mode == EntryMode::Edit)
        values_.editedEntryId = entryId;
    // A dialog opened while another is open gives the outer one back its
    // controls when it closes.
    const QPointer<EntryDialog> outer = dialog_;
    const EntryMerge::Loaded outerLoaded = loaded_;
    loaded_ = {};
    // Owned by the window it opens over, which centres it there.
    auto* dialog = new EntryDialog(*this, host_, QApplication::activeModalWidget());
    bind(dialog);
    dialog->created();
    ModalDialog::runCreated(dialog);
    bind(outer);
    loaded_ = outerLoaded;
}

void EntryEditor::bind(EntryDialog* dialog) {
    dialog_ = dialog;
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
    setPositions(dialog_->startHourList(), dialog_->startMinuteList(), {.hour = 8, .minute = 0});
    setPositions(dialog_->endHourList(), dialog_->endMinuteList(), {.hour = 17, .minute = 0});
}

EntryEditor::ReadOutcome EntryEditor::readEntry(const SqlStatement& statement, EntryRow& stored) {
    const ModuleContext& context = context_;
    ResultSet result = host_.query(context.connectionHandle, statement.text);
    const HostServices::CallError error = HostServices::lastError(context.connectionHandle);
    reports_.log(LogCode::queried, statement.logText);
    if (!result.isValid())
        return {.kind = ReadOutcome::Failed, .error = error};
    if (!result.hasRow())
        return {.kind = ReadOutcome::Missing, .error = {}};
    std::optional<EntryRow> row = EntryRow::read(result);
    if (!row)
        return {.kind = ReadOutcome::Unreadable, .error = {}};
    stored = *std::move(row);
    return {.kind = ReadOutcome::Found, .error = {}};
}

void EntryEditor::tellReadFailure(const ReadOutcome& outcome, MessageId failedMessage, const QString& what) {
    switch (outcome.kind) {
    case ReadOutcome::Failed:
        views_.reportFailure(outcome.error, failedMessage, what);
        break;
    case ReadOutcome::Missing:
        reports_.message(MessageId::entryNotFound);
        break;
    case ReadOutcome::Unreadable:
        reports_.message(MessageId::entryNotRead);
        break;
    case ReadOutcome::Found:
        break;
    }
}

void EntryEditor::loadEntry() {
    host_.trace("008_1003_003");
    if (!dialog_)
        return;
    EntryRow stored;
    const ReadOutcome read = readEntry(ScheduleStatements(&host_, context_.connectionHandle)
                                           .entryForDialog(values_.editedEntryId, context_.staffNumber),
                                       stored);
    if (read.kind != ReadOutcome::Found) {
        tellReadFailure(read, MessageId::connectionInvalid, QString());
        closeDialog();
        return;
    }
    // A date that does not read as one would leave the box at the widget's own
    // default, and 确  定 would move the entry there.
    const QDate date = ScheduleEncoding::readDateKey(stored.date);
    if (!date.isValid()) {
        reports_.message(MessageId::entryNotRead);
        closeDialog();
        return;
    }
    const QString& password = stored.password;

    if (!password.isEmpty()) {
        const bool accepted = prompt_ && prompt_->ask(password);
        if (!dialog_ || !accepted) {
            closeDialog();
            return;
        }
    }

    dialog_->dateBox()->setDate(date);
    auto fromStored = [](const QString& storedTime, QComboBox* hour, QComboBox* minute) {
        setPositions(hour, minute,
                     TimeListPositions::forStoredTime(
                         storedTime, {.hour = hour->currentIndex(), .minute = minute->currentIndex()}));
    };
    fromStored(stored.start, dialog_->startHourList(), dialog_->startMinuteList());
    fromStored(stored.end, dialog_->endHourList(), dialog_->endMinuteList());
    QComboBox* kind = dialog_->kindList();
    kind->setCurrentIndex(TimeListPositions::forStoredKind(stored.kind, kind->currentIndex()));
    dialog_->titleBox()->setText(stored.title);
    dialog_->contentBox()->setPlainText(stored.content);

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
    dialog_->remindCheck()->setChecked(ScheduleEncoding::isTrue(stored.remind));
    dialog_->followCheck()->setChecked(ScheduleEncoding::isTrue(stored.followed));
    // What storing the dialog unedited would write: the user's changes are
    // measured against it, the other writers' against the stored values.
    loaded_ = {
        stored, EntryFormMapping::toValues(form(), context_.staffNumber, password), !password.isEmpty(), {}};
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
        reports_.message(failure->messageId, failure->extraText);
        if (failure->focusPassword && dialog_)
            dialog_->passwordBox()->setFocus();
        return;
    }
    const std::optional<QString> password =
        EntryFormMapping::viewPassword(entered, kind, values_.storedViewPassword);
    // A password that could not be hashed is a failed store: never an entry
    // without the password the user typed. Nothing ran, so nothing is logged.
    if (!password) {
        reports_.message(outcome.failedMessage, statementFailed);
        return;
    }
    const EntryValues values = EntryFormMapping::toValues(entered, context.staffNumber, *password);
    // Known limits are checked here: the server would refuse the text with
    // words that read like bad characters.
    if (const std::optional<QString> column = EntryValidation::overLongColumn(values)) {
        tooLong(kind, *column);
        return;
    }
    if (kind == EntryStore::Update) {
        const bool passwordEdited =
            !entered.password.isEmpty() || entered.passwordTicked != loaded_.passwordTicked;
        storeChange(values, passwordEdited);
        return;
    }
    const SqlStatement statement = ScheduleStatements(&host, context.connectionHandle).insertEntry(values);
    if (host.execute(context.connectionHandle, statement.text) == 0) {
        const HostServices::CallError error = HostServices::lastError(context.connectionHandle);
        reports_.log(outcome.failedLog, statement.logText);
        storeFailed(kind, error, values);
        return;
    }
    stored(kind, statement);
}

// The row is read again and locked, merged with what changed since the dialog
// loaded it, and written in the same transaction: no committed change of
// another client is overwritten unseen, and the reminder check switching
// 是否提醒 off meanwhile costs the user nothing.
void EntryEditor::storeChange(const EntryValues& mine, bool passwordEdited) {
    HostServices& host = host_;
    const ModuleContext& context = context_;
    const QString table = QStringLiteral("zg_rc");
    const ScheduleStatements statements(&host, context.connectionHandle);
    host.beginTransaction(context.connectionHandle, table);
    EntryRow now;
    const ReadOutcome read =
        readEntry(statements.entryForChange(values_.editedEntryId, context.staffNumber), now);
    if (read.kind != ReadOutcome::Found) {
        // Told after the rollback: no message box's loop runs inside the transaction.
        host.rollbackTransaction(context.connectionHandle, table);
        tellReadFailure(read, updateOutcome.failedMessage, statementFailed);
        return;
    }
    const EntryMerge::Outcome merged = EntryMerge::merge(loaded_, mine, passwordEdited, now);
    if (!merged.conflicts.isEmpty()) {
        host.rollbackTransaction(context.connectionHandle, table);
        // A second 修  改 overwrites exactly what the user has now been shown.
        for (const EntryMerge::Conflict& conflict : merged.conflicts)
            loaded_.overruled.insert(conflict.field, conflict.stored);
        reports_.message(updateOutcome.failedMessage, EntryMerge::describe(merged.conflicts));
        return;
    }
    const SqlStatement statement = statements.updateEntry(merged.values, values_.editedEntryId);
    if (host.execute(context.connectionHandle, statement.text) == 0) {
        const HostServices::CallError error = HostServices::lastError(context.connectionHandle);
        host.rollbackTransaction(context.connectionHandle, table);
        reports_.log(updateOutcome.failedLog, statement.logText);
        storeFailed(EntryStore::Update, error, merged.values);
        return;
    }
    // The host's commit answers nothing: only the connection tells whether it held.
    host.commitTransaction(context.connectionHandle, table);
    const HostServices::CallError committed = HostServices::lastError(context.connectionHandle);
    if (committed.failed()) {
        reports_.log(updateOutcome.failedLog, statement.logText);
        storeFailed(EntryStore::Update, committed, merged.values);
        return;
    }
    stored(EntryStore::Update, statement);
}

void EntryEditor::stored(EntryStore kind, const SqlStatement& statement) {
    const StoreOutcome& outcome = kind == EntryStore::Insert ? insertOutcome : updateOutcome;
    reports_.message(outcome.doneMessage);
    reports_.log(outcome.doneLog, statement.logText);
    closeDialog();
    views_.showCurrentPage();
    views_.fillFollowedList();
    views_.emptyQueryList();
}

void EntryEditor::storeFailed(EntryStore kind, const HostServices::CallError& error,
                              const EntryValues& sent) {
    const StoreOutcome& outcome = kind == EntryStore::Insert ? insertOutcome : updateOutcome;
    if (error.code == dataTooLong) {
        tooLong(kind, columnOf(error.text));
        return;
    }
    // Every text sent was one code page 936 holds (refused at input otherwise):
    // a column's refusal of such a text can only be its length.
    if (error.code == incorrectStringValue) {
        const QString column = columnOf(error.text);
        for (int f = 0; f < EntryMerge::FieldCount; ++f) {
            const auto field = static_cast<EntryMerge::Field>(f);
            if (EntryMerge::column(field) == column &&
                ByteLimitedLineEdit::gbkByteCount(EntryMerge::value(sent, field)) >= 0) {
                tooLong(kind, column);
                return;
            }
        }
    }
    // The server ran the change and it matched no row: the entry is gone.
    if (!error.failed() && kind == EntryStore::Update) {
        reports_.message(MessageId::entryNotFound);
        return;
    }
    views_.reportFailure(error, outcome.failedMessage, statementFailed);
}

void EntryEditor::tooLong(EntryStore kind, const QString& column) {
    const StoreOutcome& outcome = kind == EntryStore::Insert ? insertOutcome : updateOutcome;
    // Named as the dialog names the box; only the content has a byte limit.
    QString label = column;
    for (int f = 0; f < EntryMerge::FieldCount; ++f)
        if (EntryMerge::column(static_cast<EntryMerge::Field>(f)) == column)
            label = EntryMerge::label(static_cast<EntryMerge::Field>(f));
    const QString text = column == EntryMerge::column(EntryMerge::Content)
                             ? QStringLiteral("“%1”的文字太长，最多可以保存 %2 个字节。")
                                   .arg(label)
                                   .arg(EntryValidation::textColumnBytes)
                             : QStringLiteral("“%1”的文字太长。").arg(label);
    reports_.message(outcome.failedMessage, text);
}

QString EntryEditor::columnOf(const QString& serverText) {
    // The refusal names the column: 'c' in "Data too long for column 'c' at row 1",
    // `c` (the last of `db`.`zg_rc`.`c`) in "Incorrect string value: ... for column ... at row 1".
    static const QRegularExpression column(QStringLiteral("column .*[`']([^`']+)[`'] at row"));
    const QRegularExpressionMatch named = column.match(serverText);
    return named.hasMatch() ? named.captured(1) : QString();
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
    views_.keepWindowOpenDuring([this] { save(); });
}
