// The cluster's smoke run, driven by scripts/test --cluster:
//   cluster_smoke write --staff S --seconds N --out FILE --socket PATH[,PATH...]
//     stores, changes and deletes entries of S with the module's statements and
//     switches reminders off in transactions that also change rows every writer
//     shares, each stored entry also looked for on the next node at once; FILE
//     receives what was acknowledged, one entry a line.
//   cluster_smoke check --socket PATH[,PATH...] FILE...
//     on each node alone: every acknowledged entry as acknowledged, no title or
//     id twice, the same checksums everywhere. Exit status 0 when all hold.
//   cluster_smoke outcomes --cluster SCRIPT --socket S1,S2,S3
//     what a transaction's caller is told when node 3 dies inside it, when it
//     dies during the COMMIT, and when the cluster refuses the commit for a
//     conflict; each case against the rows on every node.
// All take --database NAME (default schedule_cluster_smoke).
#include "HostBaseExtras.h"
#include "HostCore.h"
#include "data/ScheduleStatements.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTextStream>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <mysql.h>

extern "C" {
void 外部接口_开始事务(std::intptr_t handle, const char* table);
void 外部接口_保存事务(std::intptr_t handle, const char* table);
void 外部接口_回滚事务(std::intptr_t handle, const char* table);
const char* 外部接口_单项查询(std::intptr_t handle, const char* sql, const char* field);
int 外部接口_执行语句(std::intptr_t handle, const char* sql);
}

using refhost::fromGbk;
using refhost::toGbk;

namespace {

void say(const QString& line) {
    const QByteArray text = (QStringLiteral("cluster_smoke: ") + line + QLatin1Char('\n')).toUtf8();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    std::fflush(stdout);
}

// What a writer was told was done to one of its entries.
// What a writer was told was done to one of its entries. A statement that was
// not acknowledged may still have been done (its node died under it): then the
// entry may also hold that statement's result.
struct Expected {
    bool present = true;
    QString content;
    QString remind = QStringLiteral("真");
    QString otherContent;   // of a change not acknowledged
    bool mayBeGone = false; // a delete not acknowledged
    bool anyRemind = false; // a switch-off whose outcome could not be read
};

struct Options {
    QString database = QStringLiteral("schedule_cluster_smoke");
    QString staff;
    int seconds = 10;
    QString out;
    QStringList sockets;
    QStringList files;
    QString cluster; // scripts/cluster
};

EntryValues entry(const QString& staff, const QString& title, const QString& content) {
    return EntryValues{.staffNumber = staff,
                       .date = QStringLiteral("2026年12月16日"),
                       .start = QStringLiteral("09:00"),
                       .end = QStringLiteral("10:00"),
                       .kind = QStringLiteral("0"),
                       .title = title,
                       .content = content,
                       .remind = QStringLiteral("真"),
                       .followed = QStringLiteral("假"),
                       .password = QString()};
}

refhost::ConnectionParams params(const Options& options, const QStringList& sockets) {
    refhost::ConnectionParams p = refhost::privateServerParams(options.database);
    p.socket = sockets.first();
    for (qsizetype i = 1; i < sockets.size(); ++i)
        p.fallbacks.append(refhost::ServerAddress{sockets[i], QString(), 0});
    return p;
}

// Texts go to the server in its connection's character set, gbk.
MYSQL_RES* query(MYSQL* connection, const QString& sql) {
    const QByteArray text = toGbk(sql);
    return mysql_real_query(connection, text.constData(), static_cast<unsigned long>(text.size())) == 0
               ? mysql_store_result(connection)
               : nullptr;
}

bool run(std::intptr_t handle, const SqlStatement& statement) {
    return 外部接口_执行语句(handle, toGbk(statement.text).constData()) == 1;
}

QString single(std::intptr_t handle, const QString& sql, const QString& field) {
    return fromGbk(外部接口_单项查询(handle, toGbk(sql).constData(), toGbk(field).constData()));
}

int write(const Options& options) {
    MYSQL* connection = refhost::openConnection(params(options, options.sockets));
    if (!connection)
        return 1;
    const auto handle = reinterpret_cast<std::intptr_t>(connection);
    // The next node, where each stored entry is looked for right after the store.
    MYSQL* peerConnection =
        refhost::openConnection(params(options, options.sockets.mid(1) + options.sockets.mid(0, 1)));
    if (!peerConnection)
        return 1;
    const auto peer = reinterpret_cast<std::intptr_t>(peerConnection);
    int peerReads = 0, peerMisses = 0;
    const ScheduleStatements statements;
    QHash<QString, Expected> acked; // by title, unique per entry
    QHash<QString, int> ids;
    QStringList live;
    int stored = 0, changed = 0, deleted = 0, saved = 0, reported = 0, silent = 0, unacked = 0;
    int unknownOutcomes = 0;
    QList<int> shared;
    if (MYSQL_RES* result =
            query(connection, QStringLiteral("SELECT `id` FROM `zg_rc` WHERE `职工编号`='shared'"))) {
        while (MYSQL_ROW row = mysql_fetch_row(result))
            shared.append(QByteArray(row[0]).toInt());
        mysql_free_result(result);
    }
    if (shared.isEmpty()) {
        say(QStringLiteral("no shared rows (staff 'shared') in %1").arg(options.database));
        return 1;
    }
    auto* random = QRandomGenerator::global();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; clock.elapsed() < options.seconds * 1000; ++i) {
        const QString title = QStringLiteral("%1-%2").arg(options.staff).arg(i);
        if (!run(handle, statements.insertEntry(entry(options.staff, title, QStringLiteral("c0"))))) {
            ++unacked;
            continue;
        }
        ++stored;
        acked.insert(title,
                     Expected{true, QStringLiteral("c0"), QStringLiteral("真"), QString(), false, false});
        live.append(title);
        // Read back on the same node: the id the module would list it under.
        const int id =
            single(handle, QStringLiteral("SELECT `id` FROM `zg_rc` WHERE `日志标题`='%1'").arg(title), "id")
                .toInt();
        if (id > 0)
            ids.insert(title, id);
        const QString seen =
            single(peer, QStringLiteral("SELECT COUNT(*) AS n FROM `zg_rc` WHERE `日志标题`='%1'").arg(title),
                   QStringLiteral("n"));
        if (!seen.isEmpty()) { // empty: the read failed, as when its node was just killed
            ++peerReads;
            if (seen != QStringLiteral("1"))
                ++peerMisses;
        }
        if (i % 2 == 1 && !live.isEmpty()) {
            const QString which = live.at(random->bounded(live.size()));
            const QString content = QStringLiteral("c%1").arg(i);
            if (ids.contains(which) &&
                run(handle, statements.updateEntry(entry(options.staff, which, content), ids.value(which)))) {
                ++changed;
                acked[which].content = content;
                acked[which].otherContent.clear();
                acked[which].remind = QStringLiteral("真"); // the update sets it on again
                acked[which].anyRemind = false;
            } else if (ids.contains(which)) {
                acked[which].otherContent = content;
                acked[which].anyRemind = true;
            }
        }
        if (i % 3 == 2 && live.size() > 1) {
            const QString which = live.takeAt(random->bounded(live.size() - 1));
            if (ids.contains(which) && run(handle, statements.deleteEntry(ids.value(which), options.staff))) {
                ++deleted;
                acked[which].present = false;
            } else {
                acked[which].mayBeGone = true;
                live.append(which);
            }
        }
        // A reminder switched off as the module does, in one transaction with a
        // change of a row every writer shares: conflicts between the nodes.
        if (!ids.contains(title))
            continue;
        const int before = refhost_unsaved_transactions(handle);
        const int row = random->bounded(shared.size());
        外部接口_开始事务(handle, "zg_rc");
        const bool done =
            run(handle, statements.updateEntry(
                            entry(QStringLiteral("shared"), QStringLiteral("shared-%1").arg(row), title),
                            shared[row])) &&
            run(handle, statements.reminderOff(ids.value(title)));
        if (done)
            外部接口_保存事务(handle, "zg_rc");
        else
            外部接口_回滚事务(handle, "zg_rc");
        const bool failed = refhost_unsaved_transactions(handle) > before;
        // Its node lost during the COMMIT: either flag is right.
        const bool unknown = failed && refhost_last_commit_outcome(handle) == 2;
        QString flag;
        // A read that fails (its node killed just now) proves nothing: then the
        // final check on every node holds the entry to what the host said.
        for (int read = 0; read < 3 && flag.isEmpty(); ++read)
            flag = single(
                handle, QStringLiteral("SELECT `是否提醒` FROM `zg_rc` WHERE `id`=%1").arg(ids.value(title)),
                QStringLiteral("是否提醒"));
        unknown ? ++unknownOutcomes : failed ? ++reported : ++saved;
        if (flag.isEmpty() || unknown) {
            acked[title].anyRemind = true;
            continue;
        }
        // Said saved but not done, or said failed but done: a failure nobody hears of.
        const bool off = flag == QStringLiteral("假");
        if (failed == off) {
            ++silent;
            say(QStringLiteral("%1: transaction %2 said %3 but the flag is %4")
                    .arg(options.staff, title, failed ? QStringLiteral("failed") : QStringLiteral("saved"),
                         flag));
        }
        acked[title].remind = flag; // this round's last change of the entry
        acked[title].anyRemind = false;
    }
    refhost::closeConnection(peerConnection);
    refhost::closeConnection(connection);
    QFile file(options.out);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream out(&file);
    for (auto it = acked.cbegin(); it != acked.cend(); ++it)
        out << it.key() << '\t' << (it->present ? "present" : "deleted") << '\t' << it->content << '\t'
            << it->remind << '\t' << it->otherContent << '\t' << (it->mayBeGone ? 1 : 0) << '\t'
            << (it->anyRemind ? 1 : 0) << '\n';
    say(QStringLiteral(
            "%1: %2 stored, %3 changed, %4 deleted, %5 not acknowledged; transactions: %6 saved, %7 "
            "reported failed, %8 of unknown outcome, %9 silent; %10 of %11 entries read on the next node "
            "right after the store missed")
            .arg(options.staff)
            .arg(stored)
            .arg(changed)
            .arg(deleted)
            .arg(unacked)
            .arg(saved)
            .arg(reported)
            .arg(unknownOutcomes)
            .arg(silent)
            .arg(peerMisses)
            .arg(peerReads));
    return silent == 0 && peerMisses == 0 ? 0 : 1;
}

int check(const Options& options) {
    QHash<QString, QStringList> expected; // title -> state, content, remind
    for (const QString& name : options.files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            say(QStringLiteral("cannot read %1").arg(name));
            return 1;
        }
        while (!file.atEnd()) {
            const QStringList parts = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char('\t'));
            if (parts.size() == 7)
                expected.insert(parts[0], parts.mid(1));
        }
    }
    bool ok = true;
    QStringList checksums;
    for (const QString& socket : options.sockets) {
        MYSQL* connection = refhost::openConnection(params(options, {socket}));
        if (!connection)
            return 1;
        QHash<QString, QStringList> rows;
        QSet<QString> ids;
        int lost = 0, duplicates = 0, wrong = 0, resurrected = 0;
        {
            if (MYSQL_RES* result =
                    query(connection,
                          QStringLiteral("SELECT `id`, `日志标题`, `日志内容`, `是否提醒` FROM `zg_rc`"))) {
                while (MYSQL_ROW row = mysql_fetch_row(result)) {
                    const QString title = fromGbk(row[1]);
                    if (rows.contains(title) || ids.contains(QString::fromLatin1(row[0])))
                        ++duplicates;
                    ids.insert(QString::fromLatin1(row[0]));
                    rows.insert(title, {fromGbk(row[2]), fromGbk(row[3])});
                }
                mysql_free_result(result);
            }
        }
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const bool present = it->at(0) == QStringLiteral("present");
            const QStringList found = rows.value(it.key());
            const bool asAcknowledged =
                found.size() == 2 &&
                (found[0] == it->at(1) || (!it->at(3).isEmpty() && found[0] == it->at(3))) &&
                (found[1] == it->at(2) || it->at(5) == QStringLiteral("1"));
            if (present && !rows.contains(it.key()) && it->at(4) != QStringLiteral("1"))
                ++lost;
            else if (!present && rows.contains(it.key()))
                ++resurrected;
            else if (present && rows.contains(it.key()) && !asAcknowledged && ++wrong <= 5)
                say(QStringLiteral("%1: acknowledged %2, found %3")
                        .arg(it.key(), it->join(QLatin1Char('/')), found.join(QLatin1Char('/'))));
        }
        QString sums;
        for (const char* table : {"zg_rc", "host_operation_log"}) {
            const QByteArray sql = QByteArray("CHECKSUM TABLE `") + table + '`';
            if (mysql_query(connection, sql.constData()) == 0)
                if (MYSQL_RES* result = mysql_store_result(connection)) {
                    if (MYSQL_ROW row = mysql_fetch_row(result))
                        sums += QStringLiteral(" %1=%2").arg(QLatin1String(table), QLatin1String(row[1]));
                    mysql_free_result(result);
                }
        }
        checksums.append(sums);
        say(QStringLiteral("%1: %2 rows; of %3 acknowledged entries %4 lost, %5 deleted ones back, %6 not as "
                           "acknowledged; %7 duplicate ids or titles; checksums%8")
                .arg(socket)
                .arg(rows.size())
                .arg(expected.size())
                .arg(lost)
                .arg(resurrected)
                .arg(wrong)
                .arg(duplicates)
                .arg(sums));
        ok = ok && lost == 0 && resurrected == 0 && wrong == 0 && duplicates == 0;
        refhost::closeConnection(connection);
    }
    const bool same = checksums.size() == options.sockets.size() &&
                      std::all_of(checksums.cbegin(), checksums.cend(),
                                  [&](const QString& sums) { return sums == checksums.first(); });
    say(same ? QStringLiteral("checksums equal on all nodes")
             : QStringLiteral("checksums differ between nodes"));
    return ok && same && !expected.isEmpty() ? 0 : 1;
}

bool cluster(const Options& options, const QStringList& arguments) {
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(options.cluster, arguments);
    return script.waitForFinished(300000) && script.exitStatus() == QProcess::NormalExit &&
           script.exitCode() == 0;
}

qint64 pidOfNode(const Options& options, int node) {
    QFile file(QFileInfo(options.sockets.at(node - 1)).absolutePath() + QStringLiteral("/mysqld.pid"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}

// The value of one column of one row on each node, read on that node alone.
QStringList onEveryNode(const Options& options, const QString& sql) {
    QStringList values;
    for (const QString& socket : options.sockets) {
        MYSQL* connection = refhost::openConnection(params(options, {socket}));
        QString value = QStringLiteral("(no connection)");
        if (connection) {
            value = QStringLiteral("(no row)");
            if (MYSQL_RES* result = query(connection, sql)) {
                if (MYSQL_ROW row = mysql_fetch_row(result); row && row[0])
                    value = fromGbk(row[0]);
                mysql_free_result(result);
            }
            refhost::closeConnection(connection);
        }
        values.append(value);
    }
    return values;
}

int newEntry(std::intptr_t handle, const QString& title, const QString& content) {
    const ScheduleStatements statements;
    if (!run(handle, statements.insertEntry(entry(QStringLiteral("outcomes"), title, content))))
        return 0;
    return single(handle, QStringLiteral("SELECT `id` FROM `zg_rc` WHERE `日志标题`='%1'").arg(title),
                  QStringLiteral("id"))
        .toInt();
}

QString setContent(int id, const QString& content) {
    return QStringLiteral("UPDATE `zg_rc` SET `日志内容`='%1' WHERE `id`=%2").arg(content).arg(id);
}

bool exec(std::intptr_t handle, const QString& sql) {
    return 外部接口_执行语句(handle, toGbk(sql).constData()) == 1;
}

// A connection on node 3 first, an entry stored through it ("before") and a
// transaction begun that changes it ("first").
struct BegunOnNodeThree {
    BegunOnNodeThree(const Options& options, const QString& title)
        : connection(refhost::openConnection(
              params(options, {options.sockets[2], options.sockets[0], options.sockets[1]}))),
          handle(reinterpret_cast<std::intptr_t>(connection)) {
        if (!connection)
            return;
        id = newEntry(handle, title, QStringLiteral("before"));
        外部接口_开始事务(handle, "zg_rc");
        changed = exec(handle, setContent(id, QStringLiteral("first")));
    }
    ~BegunOnNodeThree() { refhost::closeConnection(connection); }
    BegunOnNodeThree(const BegunOnNodeThree&) = delete;
    BegunOnNodeThree& operator=(const BegunOnNodeThree&) = delete;

    MYSQL* connection;
    std::intptr_t handle;
    int id = 0;
    bool changed = false;
};

// Each case names what the caller was told and what every node holds; a case
// holds when both are as they must be.
int outcomes(const Options& options) {
    const QString& s1 = options.sockets[0];
    const QString& s2 = options.sockets[1];
    const QString& s3 = options.sockets[2];
    bool ok = true;
    auto expect = [&](const QString& what, bool holds, const QString& detail) {
        say(QStringLiteral("%1: %2 (%3)")
                .arg(what, holds ? QStringLiteral("as it must be") : QStringLiteral("WRONG"), detail));
        ok = ok && holds;
    };
    const QString ordinal = QStringLiteral("SELECT `日志内容` FROM `zg_rc` WHERE `id`=%1");

    // Node 3 dies inside a transaction: the statement under way fails, the
    // handle moves on, and nothing further of the transaction runs there.
    {
        const BegunOnNodeThree begun(options, QStringLiteral("outcome-moved"));
        if (!begun.connection || !cluster(options, {QStringLiteral("kill"), QStringLiteral("3")}))
            return 1;
        const bool second = exec(begun.handle, setContent(begun.id, QStringLiteral("second")));
        const bool third = exec(begun.handle, setContent(begun.id, QStringLiteral("third")));
        外部接口_保存事务(begun.handle, "zg_rc");
        const int outcome = refhost_last_commit_outcome(begun.handle);
        const QStringList held = onEveryNode(options, ordinal.arg(begun.id)).mid(0, 2);
        expect(QStringLiteral("node died inside a transaction"),
               begun.changed && !second && !third && outcome == 1 &&
                   held == QStringList({QStringLiteral("before"), QStringLiteral("before")}),
               QStringLiteral("statements %1/%2/%3, commit outcome %4, nodes 1 and 2 hold %5")
                   .arg(begun.changed)
                   .arg(second)
                   .arg(third)
                   .arg(outcome)
                   .arg(held.join(QLatin1Char('/'))));
        if (!cluster(options, {QStringLiteral("restart"), QStringLiteral("3")}))
            return 1;
    }

    // Node 3 stops answering during the COMMIT and is then killed: the caller
    // cannot be told saved or failed.
    {
        const BegunOnNodeThree begun(options, QStringLiteral("outcome-commit"));
        if (!begun.connection)
            return 1;
        ::kill(static_cast<pid_t>(pidOfNode(options, 3)), SIGSTOP);
        const std::intptr_t handle = begun.handle;
        QThread* commit = QThread::create([handle] { 外部接口_保存事务(handle, "zg_rc"); });
        commit->start();
        QThread::msleep(500);
        if (!cluster(options, {QStringLiteral("kill"), QStringLiteral("3")}))
            return 1;
        commit->wait();
        delete commit;
        const int outcome = refhost_last_commit_outcome(handle);
        const QStringList held = onEveryNode(options, ordinal.arg(begun.id)).mid(0, 2);
        expect(QStringLiteral("node died during the COMMIT"),
               begun.changed && outcome == 2 && held.size() == 2 && held[0] == held[1],
               QStringLiteral("commit outcome %1, nodes 1 and 2 hold %2")
                   .arg(outcome)
                   .arg(held.join(QLatin1Char('/'))));
        if (!cluster(options, {QStringLiteral("restart"), QStringLiteral("3")}))
            return 1;
    }

    // A transaction reads a row FOR UPDATE on node 1 and writes from what it
    // read; node 2 changes the row meanwhile: the commit loses, is reported
    // failed, and node 2's acknowledged change stays (no replay of the texts).
    {
        MYSQL* one = refhost::openConnection(params(options, {s1, s2, s3}));
        MYSQL* two = refhost::openConnection(params(options, {s2, s3, s1}));
        if (!one || !two)
            return 1;
        const auto first = reinterpret_cast<std::intptr_t>(one);
        const auto second = reinterpret_cast<std::intptr_t>(two);
        const int id = newEntry(first, QStringLiteral("outcome-conflict"), QStringLiteral("x"));
        外部接口_开始事务(first, "zg_rc");
        const QString read =
            single(first, QStringLiteral("SELECT `日志内容` FROM `zg_rc` WHERE `id`=%1 FOR UPDATE").arg(id),
                   QStringLiteral("日志内容"));
        const bool other = exec(second, setContent(id, QStringLiteral("xB")));
        const bool own = exec(first, setContent(id, read + QStringLiteral("A")));
        外部接口_保存事务(first, "zg_rc");
        const int outcome = refhost_last_commit_outcome(first);
        const QStringList held = onEveryNode(options, ordinal.arg(id));
        expect(
            QStringLiteral("commit refused for a conflict"),
            read == QStringLiteral("x") && other && outcome == 1 &&
                held == QStringList(3, QStringLiteral("xB")),
            QStringLiteral("read %1, node 2's change %2, own statement %3, commit outcome %4, nodes hold %5")
                .arg(read)
                .arg(other)
                .arg(own)
                .arg(outcome)
                .arg(held.join(QLatin1Char('/'))));
        refhost::closeConnection(one);
        refhost::closeConnection(two);
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return 2;
    const QString mode = args.takeFirst();
    Options options;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        auto next = [&] { return args.isEmpty() ? QString() : args.takeFirst(); };
        if (arg == QLatin1String("--database"))
            options.database = next();
        else if (arg == QLatin1String("--staff"))
            options.staff = next();
        else if (arg == QLatin1String("--seconds"))
            options.seconds = next().toInt();
        else if (arg == QLatin1String("--cluster"))
            options.cluster = next();
        else if (arg == QLatin1String("--out"))
            options.out = next();
        else if (arg == QLatin1String("--socket"))
            options.sockets += next().split(QLatin1Char(','), Qt::SkipEmptyParts);
        else
            options.files.append(arg);
    }
    if (options.sockets.isEmpty())
        return 2;
    if (mode == QLatin1String("write") && !options.staff.isEmpty() && !options.out.isEmpty())
        return write(options);
    if (mode == QLatin1String("check"))
        return check(options);
    if (mode == QLatin1String("outcomes") && options.sockets.size() == 3 && !options.cluster.isEmpty())
        return outcomes(options);
    return 2;
}
