/*
 * Gives a test a journal path in a temporary folder, publishes it as REFHOST_JOURNAL, and parses
 * what has been written there, one JSON object per line. Every query rereads the file, so a result
 * reflects the moment of the call: lines() filters raw objects, calls() turns them into HostCall
 * values, and arguments() and traceIds() build on calls(fn). Answers travel the other way, through
 * numbered files named in REFHOST_ANSWERS.
 */
#include "HostJournal.h"

#include <QFile>
#include <QJsonDocument>

HostJournal::HostJournal()
    : path_(dir_.filePath(QStringLiteral("journal.jsonl"))),
      journal_("REFHOST_JOURNAL", path_.toLocal8Bit()) {}

HostJournal::~HostJournal() = default;

QList<QJsonObject> HostJournal::readLines(const QString& path) {
    QList<QJsonObject> lines;
    QFile file(path);
    // A journal that does not exist yet reads as empty, not as an error.
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    while (!file.atEnd()) {
        // Blank or malformed text parses to an empty object and is skipped below.
        const QJsonObject line = QJsonDocument::fromJson(file.readLine()).object();
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

QList<QJsonObject> HostJournal::lines(const QString& fn) const {
    QList<QJsonObject> result;
    for (const QJsonObject& line : readLines(path_))
        if (fn.isEmpty() || line.value(QStringLiteral("fn")).toString() == fn)
            result.append(line);
    return result;
}

QList<HostCall> HostJournal::calls() const {
    QList<HostCall> result;
    for (const QJsonObject& line : lines())
        result.append({line.value(QStringLiteral("fn")).toString(),
                       line.value(QStringLiteral("args")).toArray(), line.value(QStringLiteral("result"))});
    return result;
}

QList<HostCall> HostJournal::calls(const QString& fn) const {
    QList<HostCall> result;
    for (const HostCall& call : calls())
        if (call.fn == fn)
            result.append(call);
    return result;
}

QList<QStringList> HostJournal::arguments(const QString& fn) const {
    QList<QStringList> result;
    for (const HostCall& call : calls(fn)) {
        QStringList args;
        // Going through QVariant turns numbers into text too; QJsonValue::toString would give an
        // empty string for them.
        for (const QJsonValue& v : call.args)
            args << v.toVariant().toString();
        result << args;
    }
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
    const QString path = dir_.filePath(QStringLiteral("answers%1.tsv").arg(++answerFiles_));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (const QString& line : lines)
        file.write((line + QLatin1Char('\n')).toUtf8());
    file.close();
    // Ends the old override before the next one is constructed. A plain assignment would build the
    // new one first and destroy the old one after it.
    answers_.reset();
    answers_ = std::make_unique<ScopedEnv>("REFHOST_ANSWERS", path.toLocal8Bit());
}
