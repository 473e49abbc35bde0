#include "FeedServer.h"

#include <QByteArrayList>
#include <algorithm>
#include <arpa/inet.h>
#include <cstdarg>
#include <cstring>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/resource.h>

namespace {

// Files the process keeps besides its clients' connections: the listening
// socket, the epoll sets, a database connection per worker, stdio, the libraries.
constexpr int filesBesideConnections = 64;

// Silent: the library's messages may quote a request, and so a token.
void noLog(void*, const char*, va_list) {}

// The path stays as sent; the feed matches it exactly.
size_t keepEscapes(void*, MHD_Connection*, char* text) {
    return std::strlen(text);
}

MHD_Result collectIfNoneMatch(void* into, MHD_ValueKind, const char* key, const char* value) {
    if (key && value && qstricmp(key, "If-None-Match") == 0) {
        auto* tags = static_cast<QByteArray*>(into);
        *tags += (tags->isEmpty() ? "" : ", ") + QByteArray(value);
    }
    return MHD_YES;
}

FeedRequest requestOf(MHD_Connection* connection, const char* url, const char* method) {
    FeedRequest request;
    request.method = method;
    request.path = url;
    MHD_get_connection_values(connection, MHD_HEADER_KIND, collectIfNoneMatch, &request.ifNoneMatch);
    request.ifModifiedSince = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "If-Modified-Since");
    const QByteArray length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Content-Length");
    request.hasBody =
        (!length.isEmpty() && length.trimmed() != "0") ||
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Transfer-Encoding") != nullptr;
    return request;
}

void releaseText(void* holder) {
    delete static_cast<std::shared_ptr<const QByteArray>*>(holder);
}

MHD_Response* responseOf(const FeedAnswer& answer) {
    MHD_Response* response = nullptr;
    if (answer.body) {
        // The text is shared, not copied: it stays while this answer is sent.
        auto* holder = new std::shared_ptr<const QByteArray>(answer.body);
        response = MHD_create_response_from_buffer_with_free_callback_cls(
            static_cast<size_t>(answer.body->size()), const_cast<char*>(answer.body->constData()),
            releaseText, holder);
        if (!response)
            delete holder;
    } else {
        response = MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
    }
    if (!response)
        return nullptr;
    // A 304 names the length of the 200 it stands for (FeedService adds it);
    // the library's own would be 0, an empty calendar.
    if (answer.status == 304)
        MHD_set_response_options(response, MHD_RF_INSANITY_HEADER_CONTENT_LENGTH, MHD_RO_END);
    for (const auto& [name, value] : answer.headers)
        MHD_add_response_header(response, name.constData(), value.constData());
    return response;
}

MHD_Result onRequest(void* service, MHD_Connection* connection, const char* url, const char* method,
                     const char* version, const char*, size_t* uploadSize, void** state) {
    static char headerSeen;
    const FeedRequest request = requestOf(connection, url, method);
    // The first call comes when the header is in. A request without a body is
    // answered on the next, so the connection stays open for the client's next
    // request; one with a body is answered now, before a byte of it is read, and
    // the library closes the connection rather than read it.
    if (!*state) {
        *state = &headerSeen;
        if (!request.hasBody &&
            (qstrcmp(method, MHD_HTTP_METHOD_GET) == 0 || qstrcmp(method, MHD_HTTP_METHOD_HEAD) == 0))
            return MHD_YES;
    } else if (*uploadSize != 0) {
        *uploadSize = 0; // not reached: a body is refused at the first call
        return MHD_YES;
    }
    FeedAnswer answer;
    if (qstrcmp(version, MHD_HTTP_VERSION_1_1) == 0 &&
        !MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_HOST))
        answer.status = 400;
    else
        answer = static_cast<FeedService*>(service)->answer(request);
    MHD_Response* response = responseOf(answer);
    if (!response)
        return MHD_NO;
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
    MHD_destroy_response(response);
    return queued;
}

// The connections the process can hold: never so many that accepting one
// more would fail for want of a file (which makes the library spin).
int fittingConnections(int wanted, int workers) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0)
        return wanted;
    // Take what the hard limit allows, as servers do.
    if (files.rlim_cur < files.rlim_max) {
        rlimit raised = files;
        raised.rlim_cur = files.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            files = raised;
    }
    if (files.rlim_cur == RLIM_INFINITY)
        return wanted;
    const auto room = static_cast<long long>(files.rlim_cur) - filesBesideConnections - 2LL * workers;
    return static_cast<int>(std::clamp<long long>(room, 1, wanted));
}

} // namespace

FeedServer::FeedServer(const FeedSettings& settings) : settings_(settings), service_(settings) {}

FeedServer::~FeedServer() {
    if (daemon_)
        MHD_stop_daemon(daemon_);
}

quint16 FeedServer::listen(const QHostAddress& address, quint16 port, QString* error) {
    sockaddr_in v4{};
    sockaddr_in6 v6{};
    sockaddr* where = nullptr;
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL;
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(port);
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(&v6.sin6_addr, &bytes, sizeof v6.sin6_addr);
        where = reinterpret_cast<sockaddr*>(&v6);
        flags |= MHD_USE_IPv6;
    } else {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(port);
        v4.sin_addr.s_addr = htonl(address.toIPv4Address());
        where = reinterpret_cast<sockaddr*>(&v4);
    }
    const int workers = std::max(1, settings_.workers);
    connectionLimit_ = fittingConnections(std::max(1, settings_.connectionLimit), workers);
    daemon_ = MHD_start_daemon(
        flags, port, nullptr, nullptr, onRequest, &service_, MHD_OPTION_SOCK_ADDR, where,
        MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(workers), MHD_OPTION_CONNECTION_TIMEOUT,
        static_cast<unsigned>(std::max(1, settings_.idleTimeoutSeconds)), MHD_OPTION_CONNECTION_LIMIT,
        static_cast<unsigned>(connectionLimit_), MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        static_cast<unsigned>(std::max(0, settings_.perClientLimit)), MHD_OPTION_CONNECTION_MEMORY_LIMIT,
        connectionMemory, MHD_OPTION_UNESCAPE_CALLBACK, keepEscapes, nullptr, MHD_OPTION_EXTERNAL_LOGGER,
        noLog, nullptr, MHD_OPTION_LISTENING_ADDRESS_REUSE, 1U, MHD_OPTION_STRICT_FOR_CLIENT, 1,
        MHD_OPTION_END);
    if (!daemon_) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return 0;
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    return info ? info->port : port;
}
