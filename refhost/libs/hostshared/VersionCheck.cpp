/*
 * Walks a requirement list line by line and refuses at the first line that is malformed, names a
 * component the lookup cannot answer, or asks for more than the declared version. check() passes
 * both versions through wellFormedVersion() before compare() turns their parts into numbers, so
 * compare() itself does no validation.
 */
#include "VersionCheck.h"

#include <QRegularExpression>
#include <QStringList>

namespace refhost {

bool VersionCheck::wellFormedVersion(const QString& version) {
    // At most nine digits a part, so toLongLong() in compare() cannot overflow, which would give
    // 0.
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,9}(\\.\\d{1,9})*$"));
    return pattern.match(version).hasMatch();
}

int VersionCheck::compare(const QString& a, const QString& b) {
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(left.size(), right.size()); ++i) {
        // As numbers 1.10 is above 1.9 (10 against 9), where text order would put it below.
        const qlonglong x = i < left.size() ? left[i].toLongLong() : 0;
        const qlonglong y = i < right.size() ? right[i].toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

VersionCheck::Outcome VersionCheck::check(const QString& requirements, const Lookup& declared) {
    QString text = requirements;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (text.trimmed().isEmpty())
        return {false, QStringLiteral("版本需求列表为空")};
    // An empty line splits into one field and is refused, so the list must not end with a line
    // break.
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QStringList fields = lines[n].split(QLatin1Char(','));
        const QString file = fields.value(0).trimmed();
        const QString minimum = fields.value(1).trimmed();
        if (fields.size() != 3 || file.isEmpty() || !wellFormedVersion(minimum) ||
            fields[2].trimmed() != QStringLiteral("至少"))
            return {false, QStringLiteral("版本需求第 %1 行格式不正确：%2").arg(n + 1).arg(lines[n])};
        const std::optional<QString> version = declared(file);
        if (!version)
            return {false, QStringLiteral("缺少组件 %1（要求版本至少 %2）").arg(file, minimum)};
        if (!wellFormedVersion(*version) || compare(*version, minimum) < 0)
            return {false, QStringLiteral("组件 %1 的版本 %2 低于要求的 %3").arg(file, *version, minimum)};
    }
    return {true, QString()};
}

} // namespace refhost
