/*
 * Treats a flat text list as pairs, with pair k (from 1) at indexes 2(k-1) and 2(k-1)+1, so an
 * edit has to keep both halves together.
 */
#include "print/FormulaColumnList.h"

namespace FormulaColumnList {

int count(const QStringList& list) {
    // Integer division drops an odd last text: five texts count as two pairs.
    return static_cast<int>(list.size() / 2);
}

QString name(const QStringList& list, int k) {
    return k >= 1 && k <= count(list) ? list.at(2 * qsizetype(k - 1)) : QString();
}

QString formula(const QStringList& list, int k) {
    return k >= 1 && k <= count(list) ? list.at(2 * qsizetype(k - 1) + 1) : QString();
}

void append(QStringList& list, const QString& name, const QString& formula) {
    list << name << formula;
}

bool replace(QStringList& list, const QString& oldName, const QString& name, const QString& formula) {
    for (int k = 1; k <= count(list); ++k) {
        if (list.at(2 * qsizetype(k - 1)) != oldName)
            continue;
        list[2 * qsizetype(k - 1)] = name;
        list[2 * qsizetype(k - 1) + 1] = formula;
        return true;
    }
    return false;
}

bool removeAt(QStringList& list, int s) {
    if (s < 0 || s >= count(list))
        return false;
    // Row 1 removes indexes 2 and 3, so the later rows move up by one.
    list.remove(2 * qsizetype(s), 2);
    return true;
}

} // namespace FormulaColumnList
