// The HTTP side of the feed, served by GNU libmicrohttpd: a pool of worker
// threads over epoll, each answering through FeedService with a database
// connection of its own; bounded connections in all and per client address,
// bounded memory per connection (header and request line), an idle timeout,
// and no logging of requests, so no token reaches a log.
#pragma once

#include "FeedService.h"
#include "FeedSettings.h"

#include <QHostAddress>
#include <QString>

struct MHD_Daemon;

class FeedServer {
public:
    explicit FeedServer(const FeedSettings& settings);
    ~FeedServer();
    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    // Starts serving; the port bound (port 0 takes a free one), 0 and error on failure.
    quint16 listen(const QHostAddress& address, quint16 port, QString* error);
    // What the limits came to: connections may be fewer than asked when the
    // process may open fewer files.
    int connectionLimit() const { return connectionLimit_; }

    // Bytes of memory per connection for the request line and headers.
    static constexpr size_t connectionMemory = 32 * 1024;

private:
    FeedSettings settings_;
    FeedService service_;
    MHD_Daemon* daemon_ = nullptr;
    int connectionLimit_ = 0;
};
