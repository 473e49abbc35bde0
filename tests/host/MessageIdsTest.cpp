// The message ids the module shows are the host's: one missing from its
// catalogue shows the user an empty box, and only at run time. Every id in the
// sources must be one a production host has (the list below, which
// docs/integration.md gives integrators) and in refhost/messages.tsv, and only
// src/host/MessageIds.h may spell one out, so the names are what the rooms use.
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

// The ids every host of the module has.
const QSet<QString> hostIds = {
    QStringLiteral("001_008_00001"),  QStringLiteral("001_008_00002"),  QStringLiteral("001_008_00003"),
    QStringLiteral("001_008_00004"),  QStringLiteral("001_008_00006"),  QStringLiteral("001_008_00009"),
    QStringLiteral("001_1000_00020"), QStringLiteral("001_1000_00021"), QStringLiteral("001_1000_00022"),
    QStringLiteral("001_1000_00023"), QStringLiteral("001_1000_00024"), QStringLiteral("001_1000_00025"),
    QStringLiteral("001_1000_00026"), QStringLiteral("001_1000_00057"), QStringLiteral("001_1000_00060"),
    QStringLiteral("001_002_00001"),  QStringLiteral("001_002_00008"),  QStringLiteral("001_002_00016"),
};

// Ids in backticks, as the documents write them.
QSet<QString> documentedIds(const QString& text) {
    static const QRegularExpression id(QStringLiteral("`([0-9]{3}_[0-9]{3,4}_[0-9]{5})`"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : id.globalMatch(text))
        found.insert(match.captured(1));
    return found;
}

} // namespace

TEST(MessageIds, OnlyIdsEveryHostHasAndTheIntegratorsListTheSame) {
    QSet<QString> used;
    for (const QString& id : idsIn(read(QStringLiteral(SCHEDULE_SOURCE_DIR "/src/host/MessageIds.h"))))
        used.insert(id);
    ASSERT_FALSE(used.isEmpty());
    for (const QString& id : used)
        EXPECT_TRUE(hostIds.contains(id)) << qPrintable(id) << " is not an id every host has";
    EXPECT_EQ(documentedIds(read(QStringLiteral(SCHEDULE_SOURCE_DIR "/docs/integration.md"))), hostIds)
        << "docs/integration.md lists other ids than the module may use";
}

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
