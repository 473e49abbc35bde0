// Column widths for a list pane: every column as wide as its contents when
// they fit; otherwise the widest gives way first, then the next, none below
// its least width.
#pragma once

#include <QList>

namespace refhost {

class ColumnFit {
public:
    // wanted[i]: the width column i's texts need; least[i]: the width it keeps
    // whatever happens (its heading). available: the pane's width.
    static QList<int> widths(const QList<int>& wanted, const QList<int>& least, int available);
};

} // namespace refhost
