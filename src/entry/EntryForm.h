// What the entry dialog holds, as plain values: the list positions, the texts as
// typed and the three check boxes. The checks and the stored values are computed
// from it without the dialog.
#pragma once

#include <QDate>
#include <QString>

enum class EntryStore { Insert, Update };

struct EntryForm {
    QDate date;
    // Positions in the hour and minute lists; a position equals its hour or minute.
    int startHour = 8;
    int startMinute = 0;
    int endHour = 17;
    int endMinute = 0;
    // Position in the kind list: 0 工作事务, 1 个人事务.
    int kind = 0;
    QString title;
    QString content;
    QString password;
    QString confirmation;
    bool passwordTicked = false;
    bool remind = true;
    bool followed = false;
};
