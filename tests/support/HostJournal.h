// The reference host's journal of one test: a file of its own, set as
// REFHOST_JOURNAL while the object lives, read back as calls. Any other
// journal file is read with readLines.
#pragma once

#include "ScopedEnv.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

struct HostCall {
    QString fn;
    QJsonArray args;
    QJsonValue result;
};

class HostJournal {
public:
    HostJournal();
    ~HostJournal();
    QString path() const { return path_; }

    // The journal's lines, all or those of one host function, in order.
    static QList<QJsonObject> readLines(const QString& path);
    QList<QJsonObject> lines(const QString& fn = QString()) const;

    QList<HostCall> calls() const;
    QList<HostCall> calls(const QString& fn) const;
    // The arguments of each call of fn, as texts.
    QList<QStringList> arguments(const QString& fn) const;
    // Trace ids of the 外部接口_错误报告 calls, in order.
    QStringList traceIds() const;
    void clear();

    // Scripted answers for the host's interactive functions ("function<TAB>answer"),
    // set as REFHOST_ANSWERS. The host reads a file once, so each call writes a
    // file of its own.
    void setAnswers(const QStringList& lines);

private:
    QTemporaryDir dir_;
    QString path_;
    int answerFiles_ = 0;
    ScopedEnv journal_;
    std::unique_ptr<ScopedEnv> answers_;
};
