/*
 * Turns a failed load's details into one sentence.
 */
#include "report/TemplateLoad.h"

QString TemplateLoad::reasonText() const {
    if (offset_ < 0)
        return QString();
    // Texts share one arg call, so "%3" inside part_ stays literal.
    return QStringLiteral("第 %1 字节（%2）：应为%3，实为%4").arg(offset_).arg(part_, expected_, found_);
}
