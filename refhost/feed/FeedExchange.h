// One request to the feed as the server needs it, and the answer it gives,
// apart from the HTTP library that carries them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <memory>

struct FeedRequest {
    QByteArray method;
    QByteArray path;            // raw, as sent: never percent-decoded
    QByteArray ifNoneMatch;     // every If-None-Match joined by commas
    QByteArray ifModifiedSince; // empty: none
    bool hasBody = false;       // a Content-Length above 0 or a Transfer-Encoding
};

struct FeedAnswer {
    int status = 404;
    QList<QPair<QByteArray, QByteArray>> headers;
    // The calendar's text, shared with the kept copy and with other answers
    // still being sent; null for an answer without a body. HEAD carries it too,
    // for its length.
    std::shared_ptr<const QByteArray> body;
};
