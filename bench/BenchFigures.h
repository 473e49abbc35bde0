// The measured actions and what is printed of them: a table per page (and one for
// the opening) with the median of each figure per action and user size, and the
// closing summary line.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class BenchFigures {
public:
    struct Sample {
        QString page;   // "opening", "date", "week", "month"
        QString action; // "open window", "month switch", ...
        int entries = 0;
        int statements = 0;
        double serverMs = 0;
        double wallMs = 0;    // from the action to the end of its last frame
        double repaintMs = 0; // the repaint (or, opening, the window's copy) of the floor
        // The server time the floor counts when it is less than all of serverMs
        // (a page move: its page statement); negative: all of it.
        double floorServerMs = -1;
        int frames = 0;
        double floorMs() const { return (floorServerMs < 0 ? serverMs : floorServerMs) + repaintMs; }
    };
    struct Summary {
        QString page;
        QString action;
        int entries = 0;
        int count = 0;
        double statements = 0;
        double serverMs = 0;
        double repaintMs = 0;
        double floorServerMs = -1;
        double wallMs = 0;
        double frames = 0;
        double floorMs() const { return (floorServerMs < 0 ? serverMs : floorServerMs) + repaintMs; }
    };

    void add(const Sample& sample) { samples_.append(sample); }
    // One line per page, action and size, in the order first measured; medians.
    QList<Summary> summaries() const;
    void printTables() const;
    // Enter in the search box against one run of the module's own statement.
    void printSearchTable() const;
    // "search: exact E ms, fuzzy/floor F at 100k"
    QString searchLine() const;
    // "pages: worst wall/floor P at 100k, growth G": the query list's page buttons
    QString pagesLine() const;
    // "views: worst wall/floor W at 10k, worst 100k/10k G, full scans S, peak M MiB"
    // (the searches are summed up by their own line)
    QString finalLine(int fullScans, double peakMiB) const;

    static double median(QList<double> values);
    // The summary of one page, action and size; a default one (count 0) when none.
    Summary find(const QString& page, const QString& action, int entries) const;

private:
    // The search's floor: the statements of what the screen shows of it.
    double screenFloorMs(const QString& kind, int entries) const;
    QList<Sample> samples_;
};
