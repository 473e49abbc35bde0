#include "ColumnFit.h"

#include <algorithm>
#include <numeric>

namespace refhost {

QList<int> ColumnFit::widths(const QList<int>& wanted, const QList<int>& least, int available) {
    QList<int> widths;
    for (qsizetype i = 0; i < wanted.size(); ++i)
        widths.append(std::max(wanted[i], least.value(i)));
    int excess = std::accumulate(widths.cbegin(), widths.cend(), 0) - available;
    // The widest column is the free text (titles): it gives way first, down to
    // its heading, so the short columns (dates, times) stay whole. When every
    // column is at its heading the pane scrolls.
    QList<qsizetype> order(widths.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return widths[a] > widths[b]; });
    for (const qsizetype i : order) {
        if (excess <= 0)
            break;
        const int give = std::min(excess, widths[i] - least.value(i));
        widths[i] -= give;
        excess -= give;
    }
    return widths;
}

} // namespace refhost
