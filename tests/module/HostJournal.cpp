/*
 * Gives a test its own journal and answers files in a temporary folder and names them to the
 * reference host through two environment variables. The journal holds one JSON object per line and
 * is parsed afresh at every request; the filtered calls and the trace ids build on that reading.
 * The destructor puts the earlier values back, so nested objects must end in reverse order.
 */
#include "HostJournal.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

HostJournal::HostJournal()
    : path_(dir_.filePath(QStringLiteral("journal.jsonl"))),
      answersPath_(dir_.filePath(QStringLiteral("answers"))), previousJournal_(qgetenv("REFHOST_JOURNAL")),
      previousAnswers_(qgetenv("REFHOST_ANSWERS")) {
    qputenv("REFHOST_JOURNAL", path_.toLocal8Bit());
    qputenv("REFHOST_ANSWERS", answersPath_.toLocal8Bit());
    // Leaves an empty answers file in place from the start.
    setAnswers({});
}

HostJournal::~HostJournal() {
    qputenv("REFHOST_JOURNAL", previousJournal_);
    qputenv("REFHOST_ANSWERS", previousAnswers_);
}

QList<HostCall> HostJournal::calls() const {
    QList<HostCall> result;
    QFile file(path_);
    // No file means no calls yet, which is also the state after clear().
    if (!file.open(QIODevice::ReadOnly))
        return result;
    while (!file.atEnd()) {
        const QJsonObject line = QJsonDocument::fromJson(file.readLine()).object();
        // Blank or unparsable lines give an empty object and are skipped.
        if (!line.isEmpty())
            result.append({line.value(QStringLiteral("fn")).toString(),
                           line.value(QStringLiteral("args")).toArray(),
                           line.value(QStringLiteral("result"))});
    }
    return result;
}

QList<HostCall> HostJournal::calls(const QString& fn) const {
    QList<HostCall> result;
    for (const HostCall& call : calls())
        if (call.fn == fn)
            result.append(call);
    return result;
}

QStringList HostJournal::traceIds() const {
    QStringList ids;
    for (const HostCall& call : calls(QStringLiteral("外部接口_错误报告")))
        ids << call.args.at(0).toString();
    return ids;
}

void HostJournal::clear() {
    QFile::remove(path_);
}

void HostJournal::setAnswers(const QStringList& lines) {
    QFile file(answersPath_);
    // Truncating makes each call replace the earlier answers.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (const QString& line : lines)
        file.write((line + QLatin1Char('\n')).toUtf8());
}
