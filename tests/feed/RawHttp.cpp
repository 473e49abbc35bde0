/*
 * Speaks HTTP over a plain IPv4 socket. The constructor leaves socket_ at -1 when it cannot
 * connect, and send(), read() and closedWithin() test that through connected(). read() gathers
 * bytes in buffer_ until one answer is complete and leaves whatever follows it for the next
 * read(). exchange() chains the steps: connect, send, read, wait for the close.
 */
#include "RawHttp.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

QByteArray RawReply::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return QByteArray();
}

// Tells a header sent with an empty value from an absent one, which header() answers alike.
bool RawReply::hasHeader(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

RawHttp::RawHttp(int port, const char* from) {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0)
        return;
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, from, &source.sin_addr);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    // The source port stays 0, so the system picks a free one. bind() has to come first, since
    // connect() would otherwise choose the source address itself.
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        ::connect(socket_, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
        ::close(socket_);
        socket_ = -1;
    }
}

RawHttp::~RawHttp() {
    if (socket_ >= 0)
        ::close(socket_);
}

bool RawHttp::send(const QByteArray& bytes, int stallMs) {
    qsizetype sent = 0;
    while (connected() && sent < bytes.size()) {
        // stallMs limits each wait for room, not the whole send, so a slow but steady reader may
        // take longer in all.
        pollfd ready{socket_, POLLOUT, 0};
        if (::poll(&ready, 1, stallMs) <= 0 || (ready.revents & (POLLERR | POLLHUP)))
            return false;
        // MSG_NOSIGNAL makes a write to a closed connection fail instead of raising SIGPIPE, which
        // would end the process; MSG_DONTWAIT keeps a large write from blocking past the poll()
        // limit.
        const ssize_t n = ::send(socket_, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        sent += n > 0 ? n : 0;
    }
    return connected();
}

RawReply RawHttp::read(int timeoutMs, bool head) {
    RawReply reply;
    QElapsedTimer clock;
    clock.start();
    qsizetype headEnd = -1;
    qsizetype wanted = -1;
    while (connected()) {
        if (headEnd < 0 && (headEnd = buffer_.indexOf("\r\n\r\n")) >= 0) {
            const QList<QByteArray> lines = buffer_.left(headEnd).split('\n');
            reply.status = lines.value(0).split(' ').value(1).toInt();
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    reply.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
            }
            // Without a Content-Length the body counts as empty, and bytes after the head stay in
            // buffer_.
            const bool bodiless = head || reply.status == 304 || !reply.hasHeader("Content-Length");
            wanted = bodiless ? 0 : reply.header("Content-Length").toLongLong();
        }
        // The 4 is the blank line's \r\n\r\n: with headEnd 50 and wanted 10 the answer is complete
        // at 64 bytes.
        if (headEnd >= 0 && buffer_.size() - headEnd - 4 >= wanted) {
            reply.body = buffer_.mid(headEnd + 4, wanted);
            buffer_.remove(0, headEnd + 4 + wanted);
            return reply;
        }
        const int left = timeoutMs - static_cast<int>(clock.elapsed());
        pollfd ready{socket_, POLLIN, 0};
        if (left <= 0 || ::poll(&ready, 1, left) <= 0)
            break;
        char chunk[65536];
        const ssize_t n = ::recv(socket_, chunk, sizeof chunk, 0);
        if (n <= 0) {
            reply.closed = true;
            break;
        }
        buffer_.append(chunk, n);
    }
    // An answer cut off within its body keeps its status and headers, but its body is left empty.
    if (headEnd < 0)
        reply.status = 0;
    return reply;
}

bool RawHttp::closedWithin(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (connected()) {
        const int left = timeoutMs - static_cast<int>(clock.elapsed());
        pollfd ready{socket_, POLLIN, 0};
        if (left <= 0 || ::poll(&ready, 1, left) <= 0)
            return false;
        char chunk[65536];
        const ssize_t n = ::recv(socket_, chunk, sizeof chunk, 0);
        if (n <= 0)
            return true;
    }
    // A connection that was never made counts as closed.
    return true;
}

RawReply RawHttp::exchange(int port, const QByteArray& request, const char* from, int timeoutMs) {
    RawHttp connection(port, from);
    if (!connection.send(request))
        return RawReply();
    RawReply reply = connection.read(timeoutMs, request.startsWith("HEAD "));
    // Waits only if read() has not already seen the end; a server that holds the connection open
    // costs the full three seconds.
    reply.closed = reply.closed || connection.closedWithin(3000);
    return reply;
}

QByteArray RawHttp::get(const QByteArray& path, const QByteArray& extraHeaders) {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "Connection: close\r\n\r\n";
}
