// A scripted-answers file (REFHOST_ANSWERS) for the life of a test step.
#pragma once

#include "ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <memory>

class ScriptedAnswerFile {
public:
    // The random UUID in the name keeps the files of several objects or test processes apart.
    explicit ScriptedAnswerFile(const QByteArray& lines)
        : path_(QDir::temp().absoluteFilePath(
              QStringLiteral("answers-%1.txt").arg(QUuid::createUuid().toString(QUuid::Id128)))) {
        // This local object flushes and closes when the constructor ends, so a host started
        // afterwards reads all the lines.
        QFile file(path_);
        if (file.open(QIODevice::WriteOnly))
            file.write(lines);
        env_ = std::make_unique<ScopedEnv>("REFHOST_ANSWERS", path_.toLocal8Bit());
    }
    // The file goes first; the override ends after this body, when env_ is destroyed.
    ~ScriptedAnswerFile() { QFile::remove(path_); }
    ScriptedAnswerFile(const ScriptedAnswerFile&) = delete;
    ScriptedAnswerFile& operator=(const ScriptedAnswerFile&) = delete;

private:
    QString path_;
    std::unique_ptr<ScopedEnv> env_;
};
