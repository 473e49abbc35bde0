// A statement as it is run, and the text written to the operation log for it.
#pragma once

#include <QString>

struct SqlStatement {
    QString text;
    // "zg_rc|" + text; inserts and updates show the view password as ''.
    QString logText;
};
