// The values of one entry as the entry dialog stores them, already in their
// stored text forms (password hashed or empty).
#pragma once

#include <QString>

struct EntryValues {
    QString staffNumber;
    QString date;
    QString start;
    QString end;
    QString kind;
    QString title;
    QString content;
    QString remind;
    QString followed;
    QString password;
};
