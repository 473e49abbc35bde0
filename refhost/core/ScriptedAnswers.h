// Answers for interactive host functions from the file named by
// REFHOST_ANSWERS: lines "function-name<TAB>answer", taken in order per name.
#pragma once

#include <QHash>
#include <QMutex>
#include <QStringList>
#include <optional>

namespace refhost {

class ScriptedAnswers {
public:
    static ScriptedAnswers& instance();
    std::optional<QString> next(const QString& functionName);

private:
    ScriptedAnswers() = default;
    void loadIfChanged(const QString& path);

    QMutex mutex_;
    QString loadedPath_;
    QHash<QString, QStringList> pending_;
};

} // namespace refhost
