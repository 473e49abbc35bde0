// The reference host's journal of one test: a file of its own, set as
// REFHOST_JOURNAL while the object lives, read back as calls.
#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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

    QList<HostCall> calls() const;
    QList<HostCall> calls(const QString& fn) const;
    // Trace ids of the 外部接口_错误报告 calls, in order.
    QStringList traceIds() const;
    void clear();

    // Scripted answers for the host's interactive functions.
    void setAnswers(const QStringList& lines);
    QString answersPath() const { return answersPath_; }

private:
    QTemporaryDir dir_;
    QString path_;
    QString answersPath_;
    QByteArray previousJournal_;
    QByteArray previousAnswers_;
};
