#include "entry/EntryMerge.h"

#include "data/EntryColumns.h"
#include "data/ScheduleEncoding.h"

namespace {

struct FieldInfo {
    const QString* column;
    const char* label;
    QString EntryRow::*stored;
    QString EntryValues::*stores;
};

const FieldInfo fields[EntryMerge::FieldCount] = {
    {&EntryColumns::date, "日程日期", &EntryRow::date, &EntryValues::date},
    {&EntryColumns::start, "开始时间", &EntryRow::start, &EntryValues::start},
    {&EntryColumns::end, "结束时间", &EntryRow::end, &EntryValues::end},
    {&EntryColumns::kind, "事务类型", &EntryRow::kind, &EntryValues::kind},
    {&EntryColumns::title, "日程标题", &EntryRow::title, &EntryValues::title},
    {&EntryColumns::content, "日程内容", &EntryRow::content, &EntryValues::content},
    {&EntryColumns::password, "需要密码", &EntryRow::password, &EntryValues::password},
    {&EntryColumns::remind, "使用弹出窗口提醒自己", &EntryRow::remind, &EntryValues::remind},
    {&EntryColumns::followed, "关注此日程", &EntryRow::followed, &EntryValues::followed},
};

constexpr qsizetype shownLength = 40;

QString shown(EntryMerge::Field field, const QString& stored) {
    switch (field) {
    case EntryMerge::Password:
        return QStringLiteral("已在别处更改"); // never the stored hash
    case EntryMerge::Remind:
    case EntryMerge::Followed:
        return QStringLiteral("现为“%1”")
            .arg(ScheduleEncoding::isTrue(stored) ? QStringLiteral("是") : QStringLiteral("否"));
    case EntryMerge::Kind:
        return QStringLiteral("现为“%1”")
            .arg(ScheduleEncoding::isPersonalKind(stored) ? QStringLiteral("个人事务")
                                                          : QStringLiteral("工作事务"));
    default:
        break;
    }
    QString text = stored;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (text.size() > shownLength)
        text = text.left(shownLength) + QStringLiteral("…");
    return QStringLiteral("现为“%1”").arg(text);
}

} // namespace

const QString& EntryMerge::column(Field field) {
    return *fields[field].column;
}

QString EntryMerge::label(Field field) {
    return QString::fromUtf8(fields[field].label);
}

QString& EntryMerge::value(EntryValues& values, Field field) {
    return values.*fields[field].stores;
}

const QString& EntryMerge::value(const EntryValues& values, Field field) {
    return values.*fields[field].stores;
}

const QString& EntryMerge::value(const EntryRow& row, Field field) {
    return row.*fields[field].stored;
}

EntryMerge::Outcome EntryMerge::merge(const Loaded& loaded, const EntryValues& mine, bool passwordEdited,
                                      const EntryRow& storedNow) {
    Outcome outcome{mine, {}};
    for (int f = 0; f < FieldCount; ++f) {
        const auto field = static_cast<Field>(f);
        const QString& now = value(storedNow, field);
        const QString& mineValue = value(mine, field);
        // The stored texts are compared as stored, the user's against what the
        // unedited dialog would store: a stored "8:5" the dialog shows as 08:05
        // is no change of the user's.
        const bool theyChanged = now != value(loaded.stored, field);
        const bool iChanged =
            field == Password ? passwordEdited : mineValue != value(loaded.untouched, field);
        if (!theyChanged || mineValue == now)
            continue;
        if (!iChanged) {
            value(outcome.values, field) = now;
            continue;
        }
        const auto seen = loaded.overruled.constFind(field);
        if (seen != loaded.overruled.constEnd() && *seen == now)
            continue;
        outcome.conflicts.append({field, now});
    }
    return outcome;
}

QString EntryMerge::describe(const QList<Conflict>& conflicts) {
    QStringList lines{
        QStringLiteral("这条日程在您打开之后已被别处修改，下列内容与您的修改不同，这次没有保存：")};
    for (const Conflict& conflict : conflicts)
        lines << QStringLiteral("“%1”%2").arg(label(conflict.field), shown(conflict.field, conflict.stored));
    lines << QStringLiteral("再按“修  改”，将以您的修改覆盖这些内容。");
    return lines.join(QLatin1Char('\n'));
}
