/*
 * Turns the samples collected with add() into medians and prints them as tables and one-line
 * results. summaries() groups samples_ by page, action and size, and the tables, find() and the
 * closing lines work from those groups. Two kinds of floor are used: views and list pages set wall
 * time against Summary::floorMs(), while a search is set against separately measured statement
 * samples, which screenFloorMs() looks up by action name. Nothing here changes samples_, so the
 * outputs can be asked for in any order once the samples are in.
 */
#include "BenchFigures.h"

#include <algorithm>
#include <cstdio>

// Takes its list by value, so sorting leaves the caller's order alone. An even count averages the
// middle pair: {4, 1, 3, 2} sorts to 1 2 3 4 and gives (2 + 3) / 2 = 2.5. An empty list gives 0.
double BenchFigures::median(QList<double> values) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QList<BenchFigures::Summary> BenchFigures::summaries() const {
    QList<Summary> out;
    QStringList keys;
    for (const Sample& s : samples_) {
        // The separator keeps neighbouring parts from running together into the key of another
        // group. The same expression is built again in the second pass, so both must change
        // together.
        const QString key =
            s.page + QLatin1Char('|') + s.action + QLatin1Char('|') + QString::number(s.entries);
        if (!keys.contains(key))
            keys.append(key);
    }
    for (const QString& key : keys) {
        // Fresh lists for each key. A key comes from at least one sample, so the medians below
        // never see an empty list.
        QList<double> statements, server, repaint, wall, frames, floorServer;
        Summary summary;
        for (const Sample& s : samples_) {
            if (s.page + QLatin1Char('|') + s.action + QLatin1Char('|') + QString::number(s.entries) != key)
                continue;
            summary.page = s.page;
            summary.action = s.action;
            summary.entries = s.entries;
            ++summary.count;
            statements << s.statements;
            server << s.serverMs;
            repaint << s.repaintMs;
            // Samples that leave floorServerMs at -1 carry it through the median, and
            // Summary::floorMs() then falls back to the median of the whole server time.
            floorServer << s.floorServerMs;
            wall << s.wallMs;
            frames << s.frames;
        }
        summary.statements = median(statements);
        summary.serverMs = median(server);
        summary.repaintMs = median(repaint);
        summary.floorServerMs = median(floorServer);
        summary.wallMs = median(wall);
        summary.frames = median(frames);
        out.append(summary);
    }
    return out;
}

void BenchFigures::printTables() const {
    const QList<Summary> all = summaries();
    // Fixes the order of the tables. A page without samples still gets its headings, and "search"
    // is left to printSearchTable().
    for (const char* page : {"opening", "date", "week", "month", "list"}) {
        std::printf("\n%s%s\n", page, QByteArray(page) == "opening" ? "" : " page");
        std::printf("  %-14s %8s %4s %6s %10s %10s %9s %9s %8s %8s %6s\n", "action", "entries", "n", "stmts",
                    "server ms", "repaint ms", "floor ms", "wall ms", "wall/srv", "wall/flr", "frames");
        for (const Summary& s : all) {
            if (s.page != QLatin1String(page))
                continue;
            // Both ratios print 0.00 when their divisor is not above zero. With wall 12, server 4
            // and repaint 2 ms, wall/srv is 3.00 and, over a floor of 4 + 2, wall/flr is 2.00.
            std::printf("  %-14s %8d %4d %6.0f %10.2f %10.2f %9.2f %9.2f %8.2f %8.2f %6.1f\n",
                        s.action.toUtf8().constData(), s.entries, s.count, s.statements, s.serverMs,
                        s.repaintMs, s.floorMs(), s.wallMs, s.serverMs > 0 ? s.wallMs / s.serverMs : 0.0,
                        s.floorMs() > 0 ? s.wallMs / s.floorMs() : 0.0, s.frames);
        }
    }
    std::printf("\nmedians over n repetitions; floor = server + a repaint of the regions the action "
                "repainted, measured right after it (opening: its reads run again with their round trips, "
                "the host's list fill among them, + building and painting a copy of the window; list page: "
                "the page statement alone instead of all the server time); frames = repaints of the window "
                "the action caused\n");
}

// Groups the samples anew on each call. A miss returns zero times, which is why callers test a
// figure for being above zero before dividing by it.
BenchFigures::Summary BenchFigures::find(const QString& page, const QString& action, int entries) const {
    for (const Summary& s : summaries())
        if (s.page == page && s.action == action && s.entries == entries)
            return s;
    return {};
}

void BenchFigures::printSearchTable() const {
    std::printf("\nsearch (Enter in the search box; statement = one run of the module's own search statement "
                "on the same connection, server time)\n");
    std::printf("  %-6s %8s %4s %6s %10s %10s %9s %12s %9s %13s %9s\n", "kind", "entries", "n", "stmts",
                "server ms", "repaint ms", "wall ms", "statement ms", "wall/stmt", "count+page ms",
                "wall/c+p");
    for (const char* kind : {"exact", "fuzzy"}) {
        for (const Summary& s : summaries()) {
            if (s.page != QLatin1String("search") || s.action != QLatin1String(kind))
                continue;
            // The bare statement is stored as an action of its own, such as "exact statement". The
            // filter above compares the whole action name, so those samples never become rows
            // themselves.
            const Summary alone = find(s.page, s.action + QStringLiteral(" statement"), s.entries);
            const double screen = screenFloorMs(s.action, s.entries);
            std::printf("  %-6s %8d %4d %6.0f %10.2f %10.2f %9.2f %12.2f %9.2f %13.2f %9.2f\n", kind,
                        s.entries, s.count, s.statements, s.serverMs, s.repaintMs, s.wallMs, alone.serverMs,
                        alone.serverMs > 0 ? s.wallMs / alone.serverMs : 0.0, screen,
                        screen > 0 ? s.wallMs / screen : 0.0);
        }
    }
}

QString BenchFigures::searchLine() const {
    const Summary exact = find(QStringLiteral("search"), QStringLiteral("exact"), 100000);
    const Summary fuzzy = find(QStringLiteral("search"), QStringLiteral("fuzzy"), 100000);
    const double floor = screenFloorMs(QStringLiteral("fuzzy"), 100000);
    return QStringLiteral("search: exact %1 ms, fuzzy/floor %2 at 100k")
        .arg(exact.wallMs, 0, 'f', 1)
        .arg(floor > 0 ? fuzzy.wallMs / floor : 0.0, 0, 'f', 2);
}

double BenchFigures::screenFloorMs(const QString& kind, int entries) const {
    // What the screen shows of a search: the count and one page; the exact search
    // finds a page or less, so its statement is both.
    if (kind != QLatin1String("fuzzy"))
        return find(QStringLiteral("search"), kind + QStringLiteral(" statement"), entries).serverMs;
    // With a count of 30 ms and a page of 10 ms the floor is 40 ms, so a fuzzy search of 60 ms
    // wall shows as 1.50. A part that was not measured adds 0.
    return find(QStringLiteral("search"), QStringLiteral("fuzzy count"), entries).serverMs +
           find(QStringLiteral("search"), QStringLiteral("fuzzy page"), entries).serverMs;
}

QString BenchFigures::pagesLine() const {
    double worstFloor = 0;
    double worstGrowth = 0;
    for (const Summary& s : summaries()) {
        if (s.page != QLatin1String("list") || s.entries != 100000)
            continue;
        if (s.floorMs() > 0)
            worstFloor = std::max(worstFloor, s.wallMs / s.floorMs());
        // Growth compares the same action at ten times the entries; without a measured 10,000 base
        // its wall time is 0 and the action is passed over.
        const Summary base = find(s.page, s.action, 10000);
        if (base.wallMs > 0)
            worstGrowth = std::max(worstGrowth, s.wallMs / base.wallMs);
    }
    return QStringLiteral("pages: worst wall/floor %1 at 100k, growth %2")
        .arg(worstFloor, 0, 'f', 2)
        .arg(worstGrowth, 0, 'f', 2);
}

QString BenchFigures::finalLine(int fullScans, double peakMiB) const {
    const QList<Summary> all = summaries();
    double worstFloor = 0;
    double worstGrowth = 0;
    for (const Summary& s : all) {
        if (s.page == QLatin1String("search"))
            continue;
        // The floor ratio is taken at 10,000 entries here, unlike pagesLine(), which takes it at
        // 100,000. List pages count in both lines.
        if (s.entries == 10000 && s.floorMs() > 0)
            worstFloor = std::max(worstFloor, s.wallMs / s.floorMs());
        if (s.entries != 100000)
            continue;
        // Looks for the base in the list already made. 20 ms at 10,000 and 30 ms at 100,000
        // entries give a growth of 1.50; the largest one is kept.
        for (const Summary& base : all)
            if (base.entries == 10000 && base.page == s.page && base.action == s.action && base.wallMs > 0)
                worstGrowth = std::max(worstGrowth, s.wallMs / base.wallMs);
    }
    return QStringLiteral("views: worst wall/floor %1 at 10k, worst 100k/10k %2, full scans %3, peak %4 MiB")
        .arg(worstFloor, 0, 'f', 2)
        .arg(worstGrowth, 0, 'f', 2)
        .arg(fullScans)
        .arg(peakMiB, 0, 'f', 1);
}
