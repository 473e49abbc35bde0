#include "entry/internal/EntryValidation.h"

#include "data/CodePage936.h"
#include "host/MessageIds.h"

namespace {

// Only the ASCII space counts as a blank here, as for the password.
bool blankOrEmpty(const QString& text) {
    for (const QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

} // namespace

int EntryValidation::minuteOfDay(int hourPosition, int minutePosition) {
    return hourPosition * 60 + minutePosition;
}

std::optional<EntryCheckFailure> EntryValidation::firstFailure(const EntryForm& form, EntryStore store) {
    // The password checks apply whether or not 需要密码 is ticked.
    if (form.password.contains(QLatin1Char(' ')))
        return EntryCheckFailure{.messageId = MessageId::fieldsWrong,
                                 .extraText = QStringLiteral("日程密码，密码不能包含空格。")};
    if (form.password != form.confirmation)
        return EntryCheckFailure{
            .messageId = MessageId::passwordsDiffer, .extraText = QString(), .focusPassword = true};
    // A new entry only needs some text; a change refuses texts of blanks too.
    const bool missing = store == EntryStore::Insert ? form.title.isEmpty() || form.content.isEmpty()
                                                     : blankOrEmpty(form.title) || blankOrEmpty(form.content);
    if (missing)
        return EntryCheckFailure{.messageId = MessageId::fieldsWrong,
                                 .extraText = QStringLiteral("日程标题或日程内容。")};
    if (minuteOfDay(form.startHour, form.startMinute) >= minuteOfDay(form.endHour, form.endMinute))
        return EntryCheckFailure{.messageId = MessageId::fieldsWrong,
                                 .extraText = QStringLiteral("结束时间必须大于开始时间。")};
    return std::nullopt;
}

std::optional<QString> EntryValidation::overLongColumn(const EntryValues& values) {
    if (CodePage936::encode(values.content).size() > textColumnBytes)
        return QStringLiteral("日志内容");
    return std::nullopt;
}
