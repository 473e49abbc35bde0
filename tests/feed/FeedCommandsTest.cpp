// export-ics and feed-token against the private server: what the stored rows
// become in code page 936's place, and what the token table keeps.
#include "FeedFixture.h"
#include "FeedToken.h"
#include "FeedVerdict.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The result has exactly length UTF-16 units, cut from whole repeats of the piece. An empty piece
// would keep the loop running for ever.
QString repeated(const QString& piece, int length) {
    QString text;
    while (text.size() < length)
        text += piece;
    return text.left(length);
}

} // namespace

TEST(FeedCommands, ExportIcsWritesTheStoredRowsAsAnIndependentParserReadsThem) {
    FeedFixture feed;
    ASSERT_TRUE(feed.ok());
    // 60,000 characters that still fit a TEXT column in code page 936.
    const QString longContent = repeated(QStringLiteral("abc,;\\\"'xyz誠"), 60000);
    // Pairs a row with what the parser should read from it, since line breaks do not come back as
    // they were stored.
    struct Stored {
        FeedRow row;
        QString summary;
        QString description; // empty: none
    };
    QList<Stored> stored;
    // Date, times and staff number stay at the defaults of FeedRow. The checks below count on
    // these being 20 May 2026 at 08:30 and staff member 1001.
    auto add = [&](const QString& title, const QString& content, const QString& summary,
                   const QString& description) {
        FeedRow row;
        row.title = title;
        row.content = content;
        stored.append({row, summary, description});
    };
    add(QStringLiteral("誠乗嘰"), QStringLiteral("他说\"好\"，'行'"), QStringLiteral("誠乗嘰"),
        QStringLiteral("他说\"好\"，'行'"));
    // The CR LF in the content comes back as a single LF, while the backslashes, comma and
    // semicolon of the title come back as they are.
    add(QStringLiteral("C:\\新建\\a,b;c"), QStringLiteral("第一行\r\n第二行"),
        QStringLiteral("C:\\新建\\a,b;c"), QStringLiteral("第一行\n第二行"));
    // The piece has 12 characters, 11 of one byte and one of two in code page 936. Its 5000
    // repeats make 60,000 characters in 65,000 bytes, just under the 65,535 a TEXT column holds.
    add(QString(), longContent, QString(), longContent);
    add(QString(), QString(), QString(), QString());
    // The ids are kept because the UIDs in the calendar are made of the row's id and the database
    // name.
    QList<int> ids;
    for (const Stored& s : stored)
        ids.append(feed.insert(s.row));

    FeedRow secret;
    secret.title = QStringLiteral("年终奖金分配方案");
    secret.content = QStringLiteral("待总经理审定");
    // Any password that is not empty protects the entry; the export does not need to verify it.
    secret.password = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA");
    // The reminder is stored as this word, and it must give the protected entry its alarm.
    secret.remind = QStringLiteral("真");
    const int secretId = feed.insert(secret);
    // One row is inserted twice with a different fault each time. The date is put right before the
    // start is spoiled, so that the second row is left out for its time alone.
    FeedRow unreadable;
    unreadable.title = QStringLiteral("日期坏了");
    unreadable.date = QStringLiteral("2026年2月30日");
    feed.insert(unreadable);
    unreadable.date = QStringLiteral("2026年5月20日");
    unreadable.start = QStringLiteral("八点");
    feed.insert(unreadable);
    // Belongs to another staff member, so it must neither appear in the calendar nor be counted
    // among the entries left out.
    FeedRow someoneElse;
    someoneElse.staff = QStringLiteral("1002");
    someoneElse.title = QStringLiteral("别人的日程");
    feed.insert(someoneElse);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("1001.ics"));
    const ProcessRun run = feed.launch({QStringLiteral("export-ics"), QStringLiteral("--staff"),
                                        QStringLiteral("1001"), QStringLiteral("--out"), file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Unreadable entries do not make the export fail: the exit code is 0 and the count goes to
    // standard error.
    EXPECT_TRUE(run.err.contains("2 entries left out (date or time does not read)")) << run.err.toStdString();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_FALSE(text.contains(QStringLiteral("年终奖金").toUtf8()));
    EXPECT_FALSE(text.contains(QStringLiteral("审定").toUtf8()));
    EXPECT_FALSE(text.contains(QStringLiteral("别人的日程").toUtf8()));

    const FeedVerdict verdict(text);
    ASSERT_TRUE(verdict.refused().isEmpty()) << verdict.summary();
    EXPECT_TRUE(verdict.errors().isEmpty()) << verdict.summary();
    EXPECT_TRUE(verdict.lines().isEmpty()) << verdict.summary();
    // The four stored rows and the protected one make five. The two unreadable rows and the other
    // person's row are missing.
    EXPECT_EQ(verdict.events().size(), stored.size() + 1);
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QJsonObject event = verdict.event(QStringLiteral("%1@%2").arg(ids[i]).arg(feed.db().name()));
        // Without this stop an event that is not there would read as having an empty summary,
        // which is what two of the rows expect.
        ASSERT_FALSE(event.isEmpty()) << i;
        EXPECT_EQ(event.value(QStringLiteral("summary")).toString(), stored[i].summary) << i;
        if (stored[i].description.isEmpty())
            EXPECT_TRUE(event.value(QStringLiteral("description")).isNull()) << i;
        else
            EXPECT_EQ(event.value(QStringLiteral("description")).toString(), stored[i].description) << i;
        EXPECT_EQ(event.value(QStringLiteral("start")).toString(), QStringLiteral("2026-05-20T08:30:00"));
    }
    const QJsonObject hidden = verdict.event(QStringLiteral("%1@%2").arg(secretId).arg(feed.db().name()));
    EXPECT_EQ(hidden.value(QStringLiteral("summary")).toString(), QStringLiteral("受保护的日程"));
    EXPECT_TRUE(hidden.value(QStringLiteral("description")).isNull());
    // The reminder survives the protection; just the words are withheld.
    EXPECT_EQ(hidden.value(QStringLiteral("alarms")).toArray().size(), 1);

    // The same calendar on standard output, in a zone when asked.
    const ProcessRun zoned =
        feed.launch({QStringLiteral("export-ics"), QStringLiteral("--staff"), QStringLiteral("1001"),
                     QStringLiteral("--time-zone"), QStringLiteral("Asia/Shanghai")});
    ASSERT_EQ(zoned.exitCode, 0) << zoned.err.toStdString();
    // Standard output is parsed exactly as it came, so anything the program has to say besides the
    // calendar must go to standard error.
    const FeedVerdict inZone(zoned.out);
    ASSERT_TRUE(inZone.refused().isEmpty()) << inZone.summary();
    EXPECT_EQ(inZone.events().size(), stored.size() + 1);
    EXPECT_EQ(inZone.event(QStringLiteral("%1@%2").arg(ids[0]).arg(feed.db().name()))
                  .value(QStringLiteral("start"))
                  .toString(),
              QStringLiteral("2026-05-20T08:30:00+08:00"));
    const ProcessRun badZone = feed.launch(
        {QStringLiteral("export-ics"), QStringLiteral("--time-zone"), QStringLiteral("Nowhere/Land")});
    // Exit code 2 stands for arguments that cannot be used, as in the table of refusals further
    // down.
    EXPECT_EQ(badZone.exitCode, 2);
    EXPECT_TRUE(badZone.err.contains("unknown time zone")) << badZone.err.toStdString();
}

TEST(FeedCommands, FeedTokenKeepsOnlyTheDigestReplacesAndRevokes) {
    FeedFixture feed;
    ASSERT_TRUE(feed.ok());
    // A database set up before the feed existed gets its table on first use.
    ASSERT_TRUE(feed.db().exec(QStringLiteral("DROP TABLE host_feed_token")));

    // The base address ends in a slash, and the check below expects exactly one slash before
    // "feed".
    const ProcessRun run =
        feed.launch({QStringLiteral("feed-token"), QStringLiteral("--staff"), QStringLiteral("1001"),
                     QStringLiteral("--base-url"), QStringLiteral("https://calendar.example.org/")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString url = QString::fromUtf8(run.out).trimmed();
    ASSERT_TRUE(url.startsWith(QStringLiteral("https://calendar.example.org/feed/"))) << url.toStdString();
    // The token is the last part of the path without its four-character ending.
    const QByteArray token = url.section(QLatin1Char('/'), -1).chopped(4).toLatin1();
    ASSERT_TRUE(FeedToken::wellFormed(token)) << token.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

    // The table holds the digest of the token, so the address printed here cannot be read back
    // from the database later.
    EXPECT_EQ(
        feed.db().scalar(QStringLiteral("SELECT `令牌散列` FROM host_feed_token WHERE `职工编号` = '1001'")),
        QString::fromLatin1(FeedToken::digest(token)));
    // arg() replaces the %1 in the middle and leaves the outer percent signs, which gives LIKE
    // '%token%'. CONCAT_WS skips NULL columns, so one of them cannot hide the others. An
    // underscore in the token matches any character in LIKE; that only widens the search, so a
    // count of 0 still proves the token absent.
    EXPECT_EQ(feed.db().scalar(QStringLiteral("SELECT COUNT(*) FROM host_feed_token WHERE CONCAT_WS(' ', "
                                              "`职工编号`, `令牌散列`, `创建时间`) LIKE '%%1%'")
                                   .arg(QString::fromLatin1(token))),
              QStringLiteral("0"));

    // and nothing on zg_rc.
    EXPECT_EQ(feed.db().scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM information_schema.triggers WHERE trigger_schema = DATABASE()")),
              QStringLiteral("0"));

    // A second token replaces the first.
    const QString second = feed.issueToken();
    EXPECT_NE(second.toLatin1(), token);
    // A staff member has one row at most. Since it now holds the second digest, the first address
    // no longer matches anything.
    EXPECT_EQ(feed.db().scalar(QStringLiteral("SELECT COUNT(*) FROM host_feed_token")), QStringLiteral("1"));
    EXPECT_EQ(feed.db().scalar(QStringLiteral("SELECT `令牌散列` FROM host_feed_token")),
              QString::fromLatin1(FeedToken::digest(second.toLatin1())));

    const QStringList revoke{QStringLiteral("feed-token"), QStringLiteral("--staff"), QStringLiteral("1001"),
                             QStringLiteral("--revoke")};
    const ProcessRun revoked = feed.launch(revoke);
    EXPECT_EQ(revoked.exitCode, 0) << revoked.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(revoked.out).trimmed(), QStringLiteral("the feed token of 1001 is revoked"));
    EXPECT_EQ(feed.db().scalar(QStringLiteral("SELECT COUNT(*) FROM host_feed_token")), QStringLiteral("0"));
    // Revoking twice is not an error: the exit code stays 0 and the message says that there was
    // nothing to revoke.
    const ProcessRun again = feed.launch(revoke);
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(again.out).trimmed(), QStringLiteral("1001 has no feed token"));
}

TEST(FeedTokens, AreLongRandomAndCheckedWhole) {
    QSet<QByteArray> seen;
    for (int i = 0; i < 50; ++i) {
        const QByteArray token = FeedToken::generate();
        EXPECT_TRUE(FeedToken::wellFormed(token)) << token.toStdString();
        // 32 random bytes are 256 bits. At six bits a character that takes 43 characters of
        // URL-safe Base64 without padding, the length the wrong tokens below are built around.
        EXPECT_EQ(QByteArray::fromBase64(token, QByteArray::Base64UrlEncoding).size(), 32);
        seen.insert(token);
    }
    EXPECT_EQ(seen.size(), 50);
    const QByteArray token = FeedToken::generate();
    // One character short, one too many, the right length in characters outside the alphabet, a
    // slash from ordinary Base64 at the end, and nothing at all. Length and alphabet both have to
    // be checked, over the whole token.
    for (const QByteArray& wrong :
         {token.left(42), token + 'A', QByteArray(43, '.'), token.left(42) + '/', QByteArray()})
        EXPECT_FALSE(FeedToken::wellFormed(wrong)) << wrong.toStdString();
    // The digest is SHA-256 in lower-case hex. Changing the algorithm or the letter case would
    // leave every stored digest without a match.
    EXPECT_EQ(FeedToken::digest("abc"),
              QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

TEST(FeedCommands, RefuseWhatTheyCannotUse) {
    FeedFixture feed;
    ASSERT_TRUE(feed.ok());
    // Status 2 means that the arguments themselves cannot be used. Status 1 means that they read
    // well but the work failed, here on a file that cannot be written or a staff number nobody
    // has.
    struct Case {
        QStringList arguments;
        int status;
        const char* says;
    };
    // Several rows use a good value with the wrong command, such as --listen with export-ics, and
    // must be refused for the option itself. 70000 is above the highest port, 65535. Addresses of
    // fewer than four parts are refused although some system calls would complete them. U+3000 is
    // the ideographic space and counts as a space at the end of a number. Worker counts of 0 and
    // 17 are both out of range.
    const QList<Case> cases{
        {{QStringLiteral("feed"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1")},
         2,
         "--listen needs"},
        {{QStringLiteral("feed"), QStringLiteral("--listen"), QStringLiteral("nowhere:80")},
         2,
         "--listen needs"},
        {{QStringLiteral("feed"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1:70000")},
         2,
         "--listen needs"},
        {{QStringLiteral("feed"), QStringLiteral("--time-zone"), QStringLiteral("Asia/Nowhere")},
         2,
         "unknown time zone"},
        {{QStringLiteral("export-ics"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")},
         2,
         "unexpected argument"},
        {{QStringLiteral("feed-token"), QStringLiteral("--out"), QStringLiteral("x")},
         2,
         "unexpected argument"},
        {{QStringLiteral("export-ics"), QStringLiteral("--out")}, 2, "--out needs a value"},
        {{QStringLiteral("export-ics"), QStringLiteral("--out"), QStringLiteral("/nonexistent/folder/x.ics")},
         1,
         "cannot write"},
        // Staff numbers the columns would read as another, or that no one has.
        {{QStringLiteral("feed-token"), QStringLiteral("--staff"), QString()},
         2,
         "--staff needs a staff number"},
        {{QStringLiteral("feed-token"), QStringLiteral("--staff"), QStringLiteral(" ")},
         2,
         "spaces at an end"},
        {{QStringLiteral("feed-token"), QStringLiteral("--staff"), QStringLiteral("1001 ")},
         2,
         "spaces at an end"},
        {{QStringLiteral("export-ics"), QStringLiteral("--staff"), QStringLiteral("\u30001001")},
         2,
         "spaces at an end"},
        {{QStringLiteral("feed-token"), QStringLiteral("--staff"), QStringLiteral("10\n01")},
         2,
         "control character"},
        {{QStringLiteral("export-ics"), QStringLiteral("--staff"), QStringLiteral("1001\U0001F600")},
         2,
         "code page 936"},
        {{QStringLiteral("feed-token"), QStringLiteral("--staff"), QStringLiteral("9999")},
         1,
         "no staff member 9999 in personnel_file"},
        {{QStringLiteral("export-ics"), QStringLiteral("--staff"), QStringLiteral("9999")},
         1,
         "no staff member 9999 in personnel_file"},
        // Zones by their names in the system's zone data, not its other copies.
        {{QStringLiteral("export-ics"), QStringLiteral("--time-zone"), QStringLiteral("right/UTC")},
         2,
         "unknown time zone"},
        {{QStringLiteral("export-ics"), QStringLiteral("--time-zone"), QStringLiteral("posix/Asia/Shanghai")},
         2,
         "unknown time zone"},
        {{QStringLiteral("feed"), QStringLiteral("--listen"), QStringLiteral("1.2.3:80")},
         2,
         "--listen needs"},
        {{QStringLiteral("feed"), QStringLiteral("--listen"), QStringLiteral("127.1:80")},
         2,
         "--listen needs"},
        {{QStringLiteral("feed"), QStringLiteral("--listen"), QStringLiteral(":8088")}, 2, "--listen needs"},
        {{QStringLiteral("feed"), QStringLiteral("--workers"), QStringLiteral("0")}, 2, "--workers needs"},
        {{QStringLiteral("feed"), QStringLiteral("--workers"), QStringLiteral("17")}, 2, "--workers needs"},
        {{QStringLiteral("feed"), QStringLiteral("--idle-timeout"), QStringLiteral("x")},
         2,
         "--idle-timeout needs"},
        {{QStringLiteral("feed-token"), QStringLiteral("--workers"), QStringLiteral("2")},
         2,
         "unexpected argument"},
    };
    for (const Case& c : cases) {
        // Each feed command in the table has to fail on its arguments. One that was accepted would
        // start serving and not return by itself.
        const ProcessRun run = feed.launch(c.arguments);
        EXPECT_EQ(run.exitCode, c.status) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
    }
}

// What export-ics and feed-token make of a staff member: the person's name on
// the calendar, an entry with a password of spaces kept protected, an entry
// ending at 24:00 shown to the end of its day, the file the owner's alone.
TEST(FeedCommands, ExportIcsNamesThePersonProtectsEveryPasswordAndKeepsTheFileToItsOwner) {
    FeedFixture feed;
    ASSERT_TRUE(feed.ok());
    QList<int> hidden;
    // Protection depends on the password being non-empty as stored. Trimming it, or comparing it
    // with '' under a collation that pads with spaces, would make these passwords look empty and
    // show the entries.
    for (const QString& password : {QStringLiteral(" "), QStringLiteral("   "), QStringLiteral("\t")}) {
        FeedRow row;
        row.title = QStringLiteral("空格密码的日程");
        row.content = QStringLiteral("不可外露");
        row.password = password;
        hidden.append(feed.insert(row));
    }
    FeedRow late;
    late.title = QStringLiteral("通宵值班");
    late.start = QStringLiteral("20:00");
    late.end = QStringLiteral("24:00");
    const int lateId = feed.insert(late);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("1001.ics"));
    const ProcessRun run = feed.launch({QStringLiteral("export-ics"), QStringLiteral("--staff"),
                                        QStringLiteral("1001"), QStringLiteral("--out"), file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Masks out reading and writing by the owner, which Qt reports under both User and Owner, and
    // expects nothing to remain. Any right of the group or others fails the check, as does a right
    // to execute.
    EXPECT_EQ(QFile::permissions(file) &
                  ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
              QFile::Permissions());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_FALSE(text.contains(QStringLiteral("空格密码").toUtf8()));
    EXPECT_FALSE(text.contains(QStringLiteral("不可外露").toUtf8()));
    const FeedVerdict verdict(text);
    ASSERT_TRUE(verdict.refused().isEmpty()) << verdict.summary();
    // Three protected entries and the late one.
    EXPECT_EQ(verdict.events().size(), 4);
    for (const int id : hidden)
        EXPECT_EQ(verdict.event(QStringLiteral("%1@%2").arg(id).arg(feed.db().name()))
                      .value(QStringLiteral("summary")),
                  QStringLiteral("受保护的日程"));
    const QJsonObject night = verdict.event(QStringLiteral("%1@%2").arg(lateId).arg(feed.db().name()));
    // 24:00 on 20 May is written as midnight at the start of 21 May.
    EXPECT_EQ(night.value(QStringLiteral("end")).toString(), QStringLiteral("2026-05-21T00:00:00"));
    // The calendar is named after the person in personnel_file, not after the staff number.
    EXPECT_EQ(verdict.name(), QStringLiteral("张伟"));

    // Times in UTC by that name.
    const ProcessRun utc =
        feed.launch({QStringLiteral("export-ics"), QStringLiteral("--time-zone"), QStringLiteral("UTC")});
    ASSERT_EQ(utc.exitCode, 0) << utc.err.toStdString();
    EXPECT_EQ(FeedVerdict(utc.out)
                  .event(QStringLiteral("%1@%2").arg(lateId).arg(feed.db().name()))
                  .value(QStringLiteral("start"))
                  .toString(),
              QStringLiteral("2026-05-20T20:00:00+00:00"));

    // A staff member without a name goes by the number; revoking needs no
    // personnel record (the person may have left).
    ASSERT_TRUE(feed.db().exec(QStringLiteral("INSERT INTO personnel_file (`员工编号`) VALUES ('1003')")));
    const ProcessRun unnamed =
        feed.launch({QStringLiteral("export-ics"), QStringLiteral("--staff"), QStringLiteral("1003")});
    ASSERT_EQ(unnamed.exitCode, 0) << unnamed.err.toStdString();
    EXPECT_EQ(FeedVerdict(unnamed.out).name(), QStringLiteral("1003"));
    // Issuing a token for 9999 fails with status 1 in the test above, while revoking one succeeds,
    // so a token can still be withdrawn after the record is gone.
    const ProcessRun gone = feed.launch({QStringLiteral("feed-token"), QStringLiteral("--staff"),
                                         QStringLiteral("9999"), QStringLiteral("--revoke")});
    EXPECT_EQ(gone.exitCode, 0) << gone.err.toStdString();
}

// feed refuses a database it cannot read, and says when it listens everywhere.
TEST(FeedCommands, FeedRefusesAnUnreadableDatabaseAndNamesEveryAddress) {
    // Run without the fixture, because the database named here must not exist. Port 0 lets the
    // system choose a free port, so a busy one cannot be the cause of the failure.
    const ProcessRun missing = ProcessRunner::run(QStringLiteral(SCHEDULE_HOST_PROGRAM),
                                                  {QStringLiteral("--database"),
                                                   QStringLiteral("feed_never_made"), QStringLiteral("feed"),
                                                   QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")},
                                                  {}, {}, 20000);
    EXPECT_EQ(missing.exitCode, 1) << missing.err.toStdString();
    EXPECT_TRUE(missing.err.contains("init-db")) << missing.err.toStdString();

    FeedFixture feed;
    ASSERT_TRUE(feed.ok());
    // The database can be reached but lacks the table of entries. The command must notice this at
    // the start, and the message has to name both the table and the command that creates it.
    ASSERT_TRUE(feed.db().exec(QStringLiteral("DROP TABLE zg_rc")));
    const ProcessRun noTable =
        feed.launch({QStringLiteral("feed"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")});
    EXPECT_EQ(noTable.exitCode, 1) << noTable.err.toStdString();
    EXPECT_TRUE(noTable.err.contains("zg_rc") && noTable.err.contains("init-db"))
        << noTable.err.toStdString();

    for (const QString& every : {QStringLiteral("0"), QStringLiteral("0.0.0.0")}) {
        FeedFixture served;
        ASSERT_TRUE(served.ok());
        // Started as a process of its own because a working server does not end by itself. It is
        // declared after the fixture and so destroyed before it.
        QProcess server;
        server.start(QStringLiteral(SCHEDULE_HOST_PROGRAM),
                     served.options() + QStringList{QStringLiteral("feed"), QStringLiteral("--listen"),
                                                    every + QStringLiteral(":0")});
        QByteArray out;
        // The output may arrive in pieces, so it is gathered until the word appears. The wait
        // gives up after 20 seconds without output or when the process ends, so a failed start
        // ends the loop and is reported by the check below.
        while (!out.contains("serving") && server.waitForReadyRead(20000))
            out += server.readAllStandardOutput();
        EXPECT_TRUE(out.contains("http://0.0.0.0:")) << out.toStdString();
        // Standard error is read once, right after the serving line, so the program has to write
        // its notice before that line.
        EXPECT_TRUE(server.readAllStandardError().contains("every address")) << every.toStdString();
        // Asks the server to stop and waits up to ten seconds, so that it has let go of the
        // database before the fixture is torn down.
        server.terminate();
        server.waitForFinished(10000);
    }
}
