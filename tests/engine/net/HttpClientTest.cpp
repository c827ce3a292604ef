/*
 * Checks URL parsing and the HTTP clients against servers on the local machine, so no outside
 * network is needed. The fixture runs an httplib server on a thread of its own, while the test
 * thread starts requests and polls IsDone() as a game loop would. Reply() is read only after a
 * request is done. Failures arrive as replies with an error text, whether they come from the
 * server, from a limit or from the address itself.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/net/DesktopHttpClient.h"
#include "engine/net/HttpUrl.h"
#include "tests/support/LoopbackServers.h"

namespace {

using namespace std::chrono_literals;

TEST(HttpUrlTest, OnlyHttpAndHttpsWithAHostAreServed) {
    struct Case {
        const char* url;
        const char* origin;  // null: refused
        const char* path;
    };
    // The scheme may be in capitals and comes back in lower case, and a missing path becomes "/".
    // Ports run from 1 to 65535, so 0, 65536 and "8x" are refused. An IPv6 host needs its closing
    // bracket, and a user name before the host is not accepted.
    for (const Case& c :
         {Case{"http://127.0.0.1:8080/game/v.txt", "http://127.0.0.1:8080", "/game/v.txt"},
          Case{"HTTPS://example.org", "https://example.org", "/"}, Case{"http://[::1]:80/x", "http://[::1]:80", "/x"},
          Case{"ftp://example.org/v.txt", nullptr, nullptr}, Case{"x://", nullptr, nullptr},
          Case{"http://", nullptr, nullptr}, Case{"example.org/v.txt", nullptr, nullptr},
          Case{"http://host:0/", nullptr, nullptr}, Case{"http://host:65536/", nullptr, nullptr},
          Case{"http://host:8x/", nullptr, nullptr}, Case{"http://user@host/", nullptr, nullptr},
          Case{"http://[::1/", nullptr, nullptr}, Case{"", nullptr, nullptr}}) {
        std::string why;
        const auto parsed = qv::ParseHttpUrl(c.url, why);
        EXPECT_EQ(parsed.has_value(), c.origin != nullptr) << c.url;
        if (!parsed) {
            EXPECT_FALSE(why.empty()) << c.url;
            // A refused address has null for origin and path in the table, so the comparisons
            // below must not be reached.
            continue;
        }
        EXPECT_EQ(parsed->origin, c.origin);
        EXPECT_EQ(parsed->path, c.path);
    }
}

// Polls like a frame loop; false when the request is not done after `limit`.
bool DoneWithin(qv::HttpRequest& request, std::chrono::milliseconds limit) {
    // The steady clock is not affected when the system time is changed, so the limit stays true.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!request.IsDone()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class DesktopHttpClientTest : public ::testing::Test {
protected:
    DesktopHttpClientTest() {
        server_.Get("/v.txt",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("1.2.3\n", "text/plain"); });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, '9'), "text/plain");
        });
        // The system picks a free port, so test runs side by side do not get in each other's way.
        // Binding comes before the thread starts, which means the port is known when Url() needs
        // it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~DesktopHttpClientTest() override {
        // stop() must come first: it ends the listening call, and join() would otherwise wait for
        // ever. Destroying a thread that has not been joined would end the program.
        server_.stop();
        thread_.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    qv::DesktopHttpClient client;

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(DesktopHttpClientTest, RepliesMissingFilesAndLongBodies) {
    qv::HttpGetOptions options;
    // Large enough for the 6 bytes of "/v.txt", far too small for the 5000 bytes of "/big".
    options.maxBodyBytes = 64;
    auto ok = client.Get(Url("/v.txt"), options);
    auto missing = client.Get(Url("/none"), options);
    auto big = client.Get(Url("/big"), options);
    // All three requests are started before the first wait, so they may run side by side. The
    // plain pointers stay valid because the handles above live to the end of the test.
    for (auto* request : {ok.get(), missing.get(), big.get()}) ASSERT_TRUE(DoneWithin(*request, 5s));
    EXPECT_TRUE(ok->Reply().ok);
    EXPECT_EQ(ok->Reply().body, "1.2.3\n");
    EXPECT_FALSE(missing->Reply().ok);
    EXPECT_EQ(missing->Reply().status, 404);
    EXPECT_FALSE(big->Reply().ok);
    EXPECT_EQ(big->Reply().body, "") << "a cut body is not handed on";
    EXPECT_NE(big->Reply().error.find("longer than 64 bytes"), std::string::npos) << big->Reply().error;
}

// A server that sends a byte every 50 ms keeps each read short, so only a deadline for the whole
// request ends it.
TEST_F(DesktopHttpClientTest, TheDeadlineHoldsForTheWholeRequest) {
    DripServer drip(50);
    qv::HttpGetOptions options;
    // At one byte every 50 ms only about six bytes arrive in this time. The 5 s below is just a
    // generous limit that keeps the test from hanging.
    options.deadline = 300ms;
    auto request = client.Get(drip.Address() + "/v.txt", options);
    ASSERT_TRUE(DoneWithin(*request, 5s));
    EXPECT_FALSE(request->Reply().ok);
    EXPECT_NE(request->Reply().error.find("no whole reply within 300 ms"), std::string::npos) << request->Reply().error;
}

TEST_F(DesktopHttpClientTest, AnUnsupportedAddressEndsAtOnceWithTheReason) {
    for (const char* url : {"ftp://127.0.0.1/v.txt", "x://"}) {
        auto request = client.Get(url, {});
        // Checked without polling: an address that cannot be served must be done when Get()
        // returns.
        ASSERT_TRUE(request->IsDone()) << url;
        EXPECT_NE(request->Reply().error.find("unsupported scheme"), std::string::npos) << request->Reply().error;
    }
}

TEST(NullHttpClientTest, EveryRequestFailsAtOnce) {
    qv::NullHttpClient client;
    auto request = client.Get("http://127.0.0.1/v.txt", {});
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Reply().ok);
    // The failure must carry a reason too, so that callers can handle it like one from a real
    // client.
    EXPECT_FALSE(request->Reply().error.empty());
}

}  // namespace
