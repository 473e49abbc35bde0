#include "entry/internal/EntryFormMapping.h"

#include "data/ScheduleEncoding.h"
#include "data/ViewPassword.h"

namespace {
std::optional<QString> hashed(const QString& password) {
    QString form = hashViewPassword(password);
    if (form.isEmpty())
        return std::nullopt;
    return form;
}
} // namespace

std::optional<QString> EntryFormMapping::viewPassword(const EntryForm& form, EntryStore store,
                                                      const QString& storedViewPassword) {
    // A typed password counts whatever the state of 需要密码.
    if (!form.password.isEmpty())
        return hashed(form.password);
    // Left empty in a change with 需要密码 ticked: the entry keeps its password.
    // One an earlier writer stored in the clear was just verified by the prompt
    // as the typed password, so it is stored hashed from now on.
    if (store == EntryStore::Update && form.passwordTicked) {
        if (storedViewPassword.isEmpty() || isViewPasswordHash(storedViewPassword))
            return storedViewPassword;
        return hashed(storedViewPassword);
    }
    return QString();
}

EntryValues EntryFormMapping::toValues(const EntryForm& form, const QString& staff,
                                       const QString& viewPassword) {
    EntryValues values;
    values.staffNumber = staff;
    values.date = ScheduleEncoding::dateKey(form.date);
    values.start = ScheduleEncoding::timeText(form.startHour, form.startMinute);
    values.end = ScheduleEncoding::timeText(form.endHour, form.endMinute);
    values.kind = ScheduleEncoding::kindText(form.kind);
    values.title = form.title;
    values.content = form.content;
    values.remind = ScheduleEncoding::booleanText(form.remind);
    values.followed = ScheduleEncoding::booleanText(form.followed);
    values.password = viewPassword;
    return values;
}
