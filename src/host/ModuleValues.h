// The module-wide values the dialogs hand back and the print command passes on.
// Owned by the composition root; the rooms get them by reference.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

class ReportListView;

// How the entry dialog opens: a new entry, or the entry editedEntryId. The
// numbers are the ones the dialog's callers have always set.
enum class EntryMode { None = 0, New = 1, Edit = 2 };

struct ModuleValues {
    EntryMode entryMode = EntryMode::None;
    int editedEntryId = 0;
    // The stored view password the prompt compares with, and its answer.
    QString expectedPassword;
    bool passwordAccepted = false;
    // The loaded entry's stored password, kept by an update that types none.
    QString storedViewPassword;

    // The report list view the print preview prints; set by the 打印 command.
    QPointer<ReportListView> printSource;
    // Pairs of formula column name and formula (see print/FormulaColumnList.h).
    QStringList formulaColumns;
};
