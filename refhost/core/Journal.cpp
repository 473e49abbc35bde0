/*
 * Appends one compact JSON object and a newline for each call, looking up the target name every
 * time, so an empty or unset variable turns the journal off.
 */
#include "Journal.h"

#include "HostCore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace refhost {

Journal& Journal::instance() {
    static Journal journal;
    return journal;
}

void Journal::append(const char* functionName, const QVariantList& args, const QVariant& result) {
    const QString path = qEnvironmentVariable("REFHOST_JOURNAL");
    if (path.isEmpty())
        return;
    QJsonObject line;
    line.insert(QStringLiteral("fn"), QString::fromUtf8(functionName ? functionName : ""));
    line.insert(QStringLiteral("args"), QJsonArray::fromVariantList(args));
    line.insert(QStringLiteral("result"), QJsonValue::fromVariant(result));
    // Compact output has no line breaks of its own, which is what keeps one call on one line.
    const QByteArray text = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';

    QMutexLocker lock(&mutex_);
    // Opened per line, so several processes may share one journal and every
    // line is on disk before the call returns.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        // The flag is never reset, so an unwritable journal is reported once per process while
        // later calls drop their lines silently.
        if (!reportedFailure_)
            diagnostic(QStringLiteral("journal: cannot write %1").arg(path));
        reportedFailure_ = true;
        return;
    }
    file.write(text);
    file.close();
}

} // namespace refhost
