// A test database with entries written as any writer may have left them, and
// the launcher's feed commands run against it.
#pragma once

#include "ProcessRunner.h"
#include "TestDatabase.h"

#include <QString>
#include <QStringList>

struct FeedRow {
    QString staff = QStringLiteral("1001");
    QString date = QStringLiteral("2026年5月20日");
    QString start = QStringLiteral("08:30");
    QString end = QStringLiteral("10:00");
    QString kind = QStringLiteral("0");
    QString title;
    QString content;
    QString remind = QStringLiteral("假");
    QString password; // stored form; any text makes the entry protected
};

class FeedFixture {
public:
    // 1001 张伟 and 1002 李娜 in personnel_file, as feed-token and export-ics
    // serve only staff members the host knows.
    FeedFixture();

    bool ok() const { return db_.ok(); }
    TestDatabase& db() { return db_; }
    // The new row's id; 0 on failure.
    int insert(const FeedRow& row);
    // --database (and the checkout's server) for the launcher.
    QStringList options() const;
    ProcessRun launch(const QStringList& arguments) const;
    // A new subscription token for staff through feed-token; empty on failure.
    QString issueToken(const QString& staff = QStringLiteral("1001")) const;

private:
    TestDatabase db_;
};
