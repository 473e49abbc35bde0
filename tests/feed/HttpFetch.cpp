/*
 * Sends one HTTP request and waits for it in a local event loop, which turns Qt's asynchronous
 * reply into a plain return value. Each call has its own manager, so no connection or cookie
 * carries over to the next.
 */
#include "HttpFetch.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

QByteArray HttpReply::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return QByteArray();
}

HttpReply HttpFetch::fetch(const QByteArray& method, const QString& url,
                           const QList<QPair<QByteArray, QByteArray>>& headers) {
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request{QUrl(url)};
    // Validators are the client's own here: no cache of the manager's answers.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QElapsedTimer clock;
    clock.start();
    // HEAD as itself: a custom verb would wait for the body Content-Length names.
    QNetworkReply* reply =
        method == "HEAD" ? manager.head(request) : manager.sendCustomRequest(request, method);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the wait after 30 seconds. The reply is then unfinished, the block below is skipped and
    // status stays 0.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    HttpReply answer;
    answer.milliseconds = clock.elapsed();
    if (reply->isFinished()) {
        // Without an HTTP answer the attribute is unset and converts to 0.
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.headers = reply->rawHeaderPairs();
        answer.body = reply->readAll();
    }
    reply->abort();
    reply->deleteLater();
    return answer;
}
