// The checks the settings dialog makes when the user asks for a preview, in their
// order, each with its message, icon, caption, and the page and control it leads
// the user to. The settings are saved after the first four checks, so a later
// failure still keeps them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct PreviewProblem {
    enum Icon { Information, Error };
    QString message;
    Icon icon = Information;
    QString caption;
    int page = 0;
    QString focus; // objectName of the control to focus; empty leaves the focus
    bool operator==(const PreviewProblem&) const = default;
};

struct PreviewInput {
    QString statisticsDecimals;
    QString formulaDecimals;
    QString header;
    QString footer;
    QString fontSize;    // empty: the list's own
    int paper = 0;       // the paper and orientation chosen, and the
    int orientation = 0; // title's size in 0.1 mm: they bound the font size
    double titleFontSize = 52.8;
    QString rowsPerPage;           // empty: automatic
    QList<int> columns;            // checked print columns
    bool statisticsTotals = false; // 打统计 chosen
    QStringList statisticsColumns; // checked items of the statistics list
};

struct PreviewVerdict {
    bool saveSettings = false; // the checks before saving passed
    std::optional<PreviewProblem> problem;
};

PreviewVerdict checkPreview(const PreviewInput& input);

// Header and footer parts: split at every "|"; the empty text has no parts.
QStringList splitParts(const QString& text);
// -3 to 3 inclusive, read as a number (empty or not a number reads 0).
bool decimalsInRange(const QString& text);

// The bounds of the typed font size and rows per page, also kept where the
// report is built: larger counts overflow the paging.
constexpr int minFontSize = 1;
constexpr int maxRowsPerPage = 10000;
// The top and bottom margins the report is built with, in 0.1 mm.
constexpr int reportPageMargin = 180;
// The largest body font size at which the rows repeated on every page (title,
// header, headings) and one data row still fit between the margins of the
// paper: a larger one would page every row onto a page of its own, or past it.
int maxFontSize(int paper, int orientation, double titleFontSize);
