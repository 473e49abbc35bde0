/*
 * Turns a tab-separated text of messages into a hash and answers lookups by id. The file is read
 * at the first find() or entries() call, through loadOnce(), which hands its text to parse(). One
 * mutex guards both the loaded flag and the hash, so either call takes it before loading. parse()
 * is static and touches none of that state, so it needs no lock.
 */
#include "MessageCatalogue.h"

#include <QFile>

namespace refhost {

MessageCatalogue& MessageCatalogue::instance() {
    static MessageCatalogue catalogue;
    return catalogue;
}

QHash<QString, CatalogueEntry> MessageCatalogue::parse(const QString& text, const QString& origin) {
    static const QStringList icons{QStringLiteral("information"), QStringLiteral("warning"),
                                   QStringLiteral("critical"), QStringLiteral("question")};
    static const QStringList buttons{QStringLiteral("ok"), QStringLiteral("okcancel"),
                                     QStringLiteral("yesno"), QStringLiteral("yesnocancel"),
                                     QStringLiteral("keepdelete")};
    static const QList<int> answers{1, 2, 6, 7};
    QHash<QString, CatalogueEntry> entries;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        // The message text is not trimmed, so the carriage return of a CRLF file would otherwise
        // stay at its end.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool numeric = false;
        const int answer = fields.size() >= 5 ? fields[3].trimmed().toInt(&numeric) : 0;
        if (fields.size() < 5 || fields[0].trimmed().isEmpty() || !icons.contains(fields[1].trimmed()) ||
            !buttons.contains(fields[2].trimmed()) || !numeric || !answers.contains(answer)) {
            diagnostic(QStringLiteral("%1:%2: malformed catalogue line skipped").arg(origin).arg(n + 1));
            continue;
        }
        // For example, the fields q1, question, yesno, 7, A, B give the default answer 7 and the
        // text "A", a tab, "B".
        CatalogueEntry entry;
        entry.id = fields[0].trimmed();
        entry.icon = fields[1].trimmed();
        entry.buttons = fields[2].trimmed();
        entry.defaultAnswer = answer;
        // The text is the rest of the line; "\n" written in the file is a line break.
        entry.text =
            fields.mid(4).join(QLatin1Char('\t')).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        // A repeated id replaces the earlier entry, so the last valid line wins.
        entries.insert(entry.id, entry);
    }
    return entries;
}

void MessageCatalogue::loadOnce() {
    if (!loaded_) {
        // Set before the read, so a missing file is reported once and later lookups use the empty
        // hash without trying again.
        loaded_ = true;
        const QString path = shareDirectory() + QStringLiteral("/messages.tsv");
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            entries_ = parse(QString::fromUtf8(file.readAll()), path);
        else
            diagnostic(QStringLiteral("message catalogue not found: %1").arg(path));
    }
}

std::optional<CatalogueEntry> MessageCatalogue::find(const QString& id) {
    QMutexLocker lock(&mutex_);
    loadOnce();
    auto it = entries_.constFind(id);
    if (it == entries_.constEnd())
        return std::nullopt;
    return *it;
}

QList<CatalogueEntry> MessageCatalogue::entries() {
    QMutexLocker lock(&mutex_);
    loadOnce();
    return entries_.values();
}

} // namespace refhost
