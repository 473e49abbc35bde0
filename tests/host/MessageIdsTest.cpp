// The message ids the module shows are the host's: one missing from its
// catalogue shows the user an empty box, and only at run time. Every id in the
// sources must be in refhost/messages.tsv, and only src/host/MessageIds.h may
// spell one out, so the names are what the rooms use.
#include "host/MessageIds.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QSet<QString> catalogueIds() {
    QSet<QString> ids;
    for (const QString& line : read(QStringLiteral(SCHEDULE_SOURCE_DIR "/refhost/messages.tsv")).split(u'\n'))
        if (!line.isEmpty() && !line.startsWith(u'#'))
            ids.insert(line.section(u'\t', 0, 0));
    return ids;
}

// Quoted ids as the host's catalogue numbers them: 001_<group>_<five digits>.
QStringList idsIn(const QString& text) {
    static const QRegularExpression quotedId(QStringLiteral("\"([0-9]{3}_[0-9]{3,4}_[0-9]{5})\""));
    QStringList found;
    for (const QRegularExpressionMatch& match : quotedId.globalMatch(text))
        found << match.captured(1);
    return found;
}

} // namespace

TEST(MessageIds, EveryIdInTheSourcesIsInTheCatalogue) {
    const QSet<QString> catalogue = catalogueIds();
    ASSERT_FALSE(catalogue.isEmpty()) << "refhost/messages.tsv not read";
    const QString header = QStringLiteral("src/host/MessageIds.h");
    int named = 0;
    QDirIterator files(QStringLiteral(SCHEDULE_SOURCE_DIR "/src"),
                       {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = path.mid(QStringLiteral(SCHEDULE_SOURCE_DIR "/").size());
        const QStringList ids = idsIn(read(path));
        for (const QString& id : ids)
            EXPECT_TRUE(catalogue.contains(id)) << qPrintable(relative) << " names " << qPrintable(id)
                                                << ", which the host's catalogue does not have";
        if (relative == header)
            named = int(ids.size());
        else
            EXPECT_TRUE(ids.isEmpty()) << qPrintable(relative) << " spells out " << qPrintable(ids.join(u' '))
                                       << "; name it in " << qPrintable(header);
    }
    EXPECT_GT(named, 0) << "no id found in " << qPrintable(header);
}
