// Every statement the module runs on zg_rc and personnel_file, built from fixed
// fragments with each pasted text value passed through escapeSqlText.
#pragma once

#include "data/EntryValues.h"
#include "data/SqlStatement.h"

#include <QString>

class TraceSink;

class ScheduleStatements {
public:
    // trace receives the trace call of each escaped value; may be null.
    explicit ScheduleStatements(TraceSink* trace = nullptr) : trace_(trace) {}

    // Reminder check: the day's entries that want a reminder, and switching one off.
    SqlStatement reminderCandidates(int year, int month, int day, const QString& staff) const;
    SqlStatement reminderOff(int id) const;
    SqlStatement reminderState(int id) const;

    SqlStatement userName(const QString& staff) const;
    SqlStatement initialList() const;

    SqlStatement dayEntries(const QString& date, const QString& staff) const;
    SqlStatement dayCountForWeek(const QString& date, const QString& staff) const;
    SqlStatement dayCountForMonth(const QString& staff, const QString& date) const;
    SqlStatement followedEntries(const QString& staff, int year, int month) const;

    SqlStatement allEntries(const QString& staff) const;
    SqlStatement exactSearch(const QString& staff, const QString& search) const;
    SqlStatement fuzzySearch(const QString& staff, const QString& search) const;

    // The statements that reach one entry by id also require the owner, so no
    // user reaches another staff member's entry by its id.
    SqlStatement viewPassword(int id, const QString& staff) const;
    SqlStatement deleteEntry(int id, const QString& staff) const;
    SqlStatement entryForDialog(int id, const QString& staff) const;
    // The same row read again, locked until the change's transaction ends.
    SqlStatement entryForChange(int id, const QString& staff) const;
    SqlStatement insertEntry(const EntryValues& values) const;
    SqlStatement updateEntry(const EntryValues& values, int id) const;

private:
    QString quoted(const QString& value) const;
    QString ownerTerm(const QString& staff) const;
    QString listHead(const QString& staff) const;
    SqlStatement search(const QString& staff, const QString& text, const QString& open,
                        const QString& close) const;
    EntryValues escaped(const EntryValues& values) const;
    static QString insertText(const EntryValues& escaped, const QString& password);
    static QString updateText(const EntryValues& escaped, int id, const QString& password);
    static SqlStatement logged(const QString& text);

    TraceSink* trace_;
};
