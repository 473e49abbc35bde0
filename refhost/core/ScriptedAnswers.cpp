/*
 * Hands out prepared answers, one queue per function name, filled from the file the environment
 * names at the time of the call. next() holds the mutex across both the loading and the removal,
 * so two threads cannot get the same entry.
 */
#include "ScriptedAnswers.h"

#include "HostCore.h"

#include <QFile>

namespace refhost {

ScriptedAnswers& ScriptedAnswers::instance() {
    static ScriptedAnswers answers;
    return answers;
}

void ScriptedAnswers::loadIfChanged(const QString& path) {
    // Read once per file name: answers are consumed, so re-reading the same
    // file would replay them.
    if (path == loadedPath_)
        return;
    // Noted before opening, so an unreadable file is reported once, not on every call. Unused
    // answers of the previous file are discarded.
    loadedPath_ = path;
    pending_.clear();
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        diagnostic(QStringLiteral("scripted answers: cannot read %1").arg(path));
        return;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab <= 0) {
            diagnostic(QStringLiteral("scripted answers: line without a tab ignored: %1").arg(line));
            continue;
        }
        // Only the first tab separates: "pick<TAB>a<TAB>b" queues "a<TAB>b" for pick.
        pending_[line.left(tab)].append(line.mid(tab + 1));
    }
}

std::optional<QString> ScriptedAnswers::next(const QString& functionName) {
    QMutexLocker lock(&mutex_);
    loadIfChanged(qEnvironmentVariable("REFHOST_ANSWERS"));
    auto it = pending_.find(functionName);
    if (it == pending_.end() || it->isEmpty())
        return std::nullopt;
    return it->takeFirst();
}

} // namespace refhost
