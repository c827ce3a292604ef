// The title screen's reading of the store's version reply on any text, and the whole request on any
// reply: a loopback server answers the desktop client's GET with the input's bytes (an odd first byte:
// the bytes as they are, status line and headers included; an even one: the rest as the body of a
// well-formed 200 reply), and the title decides what to do with what came back.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/net/DesktopHttpClient.h"
#include "fuzz/FuzzSupport.h"
#include "game/screens/UIT_Main.h"

namespace {

// Answers every connection with the current reply, then closes it.
class ReplayServer {
public:
    ReplayServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        qv::fuzz::Require(fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                          ::listen(fd_, 16) == 0 &&
                          ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0);
        port_ = ntohs(address.sin_port);
        std::thread([this] { Serve(); }).detach();  // lives as long as the fuzz process
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/version.txt"; }
    void SetReply(std::string reply) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(reply);
    }

private:
    void Serve() {
        for (;;) {
            const int connection = ::accept(fd_, nullptr, nullptr);
            if (connection < 0) continue;
            char request[4096];
            (void)::recv(connection, request, sizeof request, 0);  // one GET fits; its content does not matter
            std::string reply;
            {
                std::lock_guard lock(mutex_);
                reply = reply_;
            }
            for (std::size_t sent = 0; sent < reply.size();) {
                const ssize_t n = ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(connection);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::string reply_;
};

qv::HttpReply Fetch(std::string_view input) {
    static ReplayServer server;
    static qv::DesktopHttpClient client;
    const bool raw = !input.empty() && (static_cast<unsigned char>(input.front()) & 1);
    if (!input.empty()) input.remove_prefix(1);
    server.SetReply(raw ? std::string(input)
                        : "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(input.size()) + "\r\n\r\n" +
                              std::string(input));
    qv::HttpGetOptions options;
    options.deadline = std::chrono::milliseconds(2000);
    options.maxBodyBytes = 1024;
    const std::shared_ptr<qv::HttpRequest> request = client.Get(server.Url(), options);
    while (!request->IsDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    return request->Reply();
}

// The three leading dot-separated parts of an accepted reply, as the numbers they spell.
bool ReadParts(std::string_view reply, std::int32_t (&parts)[3]) {
    for (std::int32_t& part : parts) {
        const std::size_t dot = reply.find('.');
        std::string_view text = reply.substr(0, dot);
        while (!text.empty() && std::string_view(" \t\r\n").find(text.front()) != std::string_view::npos)
            text.remove_prefix(1);
        while (!text.empty() && std::string_view(" \t\r\n").find(text.back()) != std::string_view::npos)
            text.remove_suffix(1);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), part);
        if (text.empty() || error != std::errc{} || end != text.data() + text.size() || part < 0) return false;
        if (&part != &parts[2] && dot == std::string_view::npos) return false;
        reply.remove_prefix(dot == std::string_view::npos ? reply.size() : dot + 1);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::fuzz::QuietProcess();
    const std::string_view input = qv::fuzz::Text(data, size);
    // The request: an accepted reply is a whole 200 body within the limit, and only a reply that names a
    // later version offers the update.
    const qv::HttpReply fetched = Fetch(input);
    qv::fuzz::Require(!fetched.ok || (fetched.status == 200 && fetched.body.size() <= 1024));
    const UIT_Main::eVERSION_ANSWER answer = UIT_Main::AnswerTo(fetched, "1.0.0");
    qv::fuzz::Require(fetched.ok || answer == UIT_Main::eVERSION_ANSWER::NoAnswer);
    qv::fuzz::Require(answer != UIT_Main::eVERSION_ANSWER::Update || UIT_Main::_Version(fetched.body) > 10000);

    const std::string reply(input);
    const std::int32_t version = UIT_Main::_Version(reply);
    if (version == UIT_Main::InvalidVersion) return 0;
    // Accepted: the reply holds three numbers, and they print back to the same version.
    std::int32_t parts[3] = {};
    qv::fuzz::Require(ReadParts(reply, parts));
    const std::string printed =
        std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]);
    qv::fuzz::Require(UIT_Main::_Version(printed) == version);
    qv::fuzz::Require(std::int64_t{parts[0]} * 10000 + std::int64_t{parts[1]} * 100 + parts[2] == version);
    return 0;
}
