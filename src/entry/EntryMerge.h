// A change stored over another writer's. Each field that the other writer
// changed since the dialog loaded, and this user did not, keeps the stored
// value; a field that only this user changed takes the user's; a field both
// changed to different values is a conflict that the user decides.
#pragma once

#include "data/EntryRow.h"
#include "data/EntryValues.h"

#include <QList>
#include <QMap>
#include <QString>

class EntryMerge {
public:
    // The dialog's fields, in the order the dialog reads their columns.
    enum Field { Date, Start, End, Kind, Title, Content, Password, Remind, Followed, FieldCount };

    static const QString& column(Field field); // 日志日期 …
    static QString label(Field field);         // the dialog's own name for it: 日程日期 …
    static QString& value(EntryValues& values, Field field);
    static const QString& value(const EntryValues& values, Field field);
    static const QString& value(const EntryRow& row, Field field);

    // What the dialog loaded: the stored values, what the dialog would store
    // unedited, and the stored values of conflicts the user has seen and chosen
    // to overwrite with a second 修  改.
    struct Loaded {
        EntryRow stored;
        EntryValues untouched;
        bool passwordTicked = false;
        QMap<Field, QString> overruled;
    };

    struct Conflict {
        Field field;
        QString stored;
    };
    struct Outcome {
        EntryValues values;
        QList<Conflict> conflicts;
    };

    // mine: what the dialog stores now; passwordEdited: a password typed or
    // 需要密码 changed (a new hash differs from the old one every time).
    static Outcome merge(const Loaded& loaded, const EntryValues& mine, bool passwordEdited,
                         const EntryRow& storedNow);

    // The user's words for the conflicts: each field with what it holds now.
    static QString describe(const QList<Conflict>& conflicts);
};
