#pragma once
#include <atomic>
#include <string>
#include <thread>

// Hostile servers on the loopback address, on ephemeral ports, stopped with the test.

// Takes connections into its backlog and never answers.
class SilentPort {
public:
    SilentPort();
    ~SilentPort();
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int port_ = 0;  // before fd_: Listen fills it in
    int fd_ = -1;
};

// Accepts one connection at a time and sends the start of a reply one byte every `interval`, for ever.
class DripServer {
public:
    explicit DripServer(int intervalMs = 500);
    ~DripServer();
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    void Serve();

    int port_ = 0;  // before fd_: Listen fills it in
    int fd_ = -1;
    int intervalMs_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
