// One HTTP request as a calendar client makes it, answered in full.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct HttpReply {
    int status = 0; // 0 when no answer came
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    qint64 milliseconds = 0;
    QByteArray header(const QByteArray& name) const;
};

class HttpFetch {
public:
    static HttpReply fetch(const QByteArray& method, const QString& url,
                           const QList<QPair<QByteArray, QByteArray>>& headers = {});
};
