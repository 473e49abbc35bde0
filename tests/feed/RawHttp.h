// HTTP spoken byte by byte over a plain socket, as a hostile or careless
// client speaks it: from a chosen loopback address (the server bounds each
// address on its own), with any request line and headers, sent slowly, never
// finished, or left idle.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

struct RawReply {
    int status = 0; // 0: no answer
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    bool closed = false; // the server ended the connection after it
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
};

class RawHttp {
public:
    // A connection to 127.0.0.1:port from the address from (any of 127.0.0.0/8).
    explicit RawHttp(int port, const char* from = "127.0.0.1");
    ~RawHttp();
    RawHttp(const RawHttp&) = delete;
    RawHttp& operator=(const RawHttp&) = delete;

    bool connected() const { return socket_ >= 0; }
    // Everything, or false when the server stopped taking it for stallMs or closed.
    bool send(const QByteArray& bytes, int stallMs = 5000);
    // One answer: the head, and the body its Content-Length names (none for
    // HEAD and 304); waits at most timeoutMs in all.
    RawReply read(int timeoutMs, bool head = false);
    // Whether the server ends the connection within timeoutMs (reading and
    // dropping whatever comes before).
    bool closedWithin(int timeoutMs);

    // A whole request on a connection of its own from that address, the answer to it.
    static RawReply exchange(int port, const QByteArray& request, const char* from = "127.0.0.2",
                             int timeoutMs = 20000);
    // GET of the path as a calendar client sends it, with Connection: close.
    static QByteArray get(const QByteArray& path, const QByteArray& extraHeaders = QByteArray());

private:
    int socket_ = -1;
    QByteArray buffer_;
};
