/*
 * Provides loopback servers that leave a client waiting: one never accepts, the other trickles
 * bytes from its own thread until its destructor stops it.
 */
#include "tests/support/LoopbackServers.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string_view>

namespace {

// A listening socket on 127.0.0.1 with an ephemeral port.
int Listen(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd, 4);
    // The port was left at 0, so the system chose one at bind; it has to be read back.
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

SilentPort::SilentPort() : fd_(Listen(port_)) {}

SilentPort::~SilentPort() { ::close(fd_); }

DripServer::DripServer(int intervalMs) : fd_(Listen(port_)), intervalMs_(intervalMs), thread_([this] { Serve(); }) {}

DripServer::~DripServer() {
    // The thread uses fd_, so it must have ended before the socket is closed.
    stop_ = true;
    thread_.join();
    ::close(fd_);
}

void DripServer::Serve() {
    // Holds no blank line, even where it wraps round, so the client never sees the headers end.
    constexpr std::string_view reply =
        "HTTP/1.1 200 OK\r\nX-Slow: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
    while (!stop_) {
        pollfd waiting{fd_, POLLIN, 0};
        // The short timeout lets the loop notice stop_ when nobody connects.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) continue;
        std::size_t sent = 0;
        auto next = std::chrono::steady_clock::now();
        while (!stop_) {
            if (std::chrono::steady_clock::now() >= next) {
                // MSG_NOSIGNAL turns a client's hang-up into a failed send instead of a SIGPIPE
                // that would kill the test process.
                if (::send(client, &reply[sent % reply.size()], 1, MSG_NOSIGNAL) != 1) break;
                ++sent;
                next += std::chrono::milliseconds(intervalMs_);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::close(client);
    }
}
