// The desktop's transport against a small server on a loopback port: what a frame's Poll costs,
// what it takes of an answer, and that a game closing does not wait for a slow service.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Online/Http/HttplibTransport.h"
#include "support/AllocationCounter.h"

namespace onlinetest {
namespace {

using namespace std::chrono_literals;
using online::Answer;
using online::Call;
using online::HttplibTransport;

// Far longer than anything here takes on any machine; reached only when something hangs.
constexpr auto kBound = 30s;

// Handlers run on the server's own threads while the test runs on another, so entered_ and
// released_ are touched only under mutex_, and each change is announced through changed_.
class LoopbackServer {
  public:
    LoopbackServer() {
        // The path is a regular expression with an optional prefix, so /busy and /games/busy both
        // land here.
        server_.Get("(/games)?/busy", [](const httplib::Request&, httplib::Response& response) {
            response.status = 429;
            response.set_header("Retry-After", "7");
            response.set_content(R"({"error": "slow down"})", "application/json");
        });
        server_.Get("/huge", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(1u << 20, 'x'), "application/json");
        });
        // Answers only once the test lets it.
        server_.Post("/slow", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            entered_ = true;
            changed_.notify_all();
            // Waiting gives up the mutex, which lets WaitUntilEntered and Release take it
            // meanwhile. The limit is 60 seconds, twice the test's own bound, so an unreleased
            // handler still ends.
            changed_.wait_for(lock, 2 * kBound, [this] { return released_; });
            response.set_content("{}", "application/json");
        });
        // Binding happens before the thread starts, so the port is already known when url() is
        // first called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LoopbackServer() {
        // Release has to come first: a handler still held in /slow would keep the join waiting
        // until its 60 seconds ran out.
        Release();
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    bool WaitUntilEntered() {
        std::unique_lock lock(mutex_);
        // The predicate is checked before sleeping, so a call that arrived earlier returns true at
        // once; false means 30 seconds passed without one.
        return changed_.wait_for(lock, kBound, [this] { return entered_; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        // The flag is never reset, so later calls to /slow are answered immediately and a second
        // Release changes nothing.
        released_ = true;
        changed_.notify_all();
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool released_ = false;
    std::thread thread_;
};

// Waits (within the bound) until `count` answers came.
void WaitFor(HttplibTransport& transport, const std::vector<Answer>& answers, std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    // Running out of time is not reported here, so callers assert the count before they index into
    // the answers. The vector has no lock, so this relies on callbacks running on the waiting
    // thread.
    while (answers.size() < count && std::chrono::steady_clock::now() < deadline) {
        transport.Wait(100ms);
    }
}

TEST(HttplibTransport, APollWithNothingAnsweredTakesNoHeapBlock) {
    LoopbackServer server;
    HttplibTransport transport(server.url());
    std::vector<Answer> answers;
    transport.Start(Call{"GET", "/busy", "", ""},
                    [&](Answer answer) { answers.push_back(answer); });
    // The call is finished before counting starts, which keeps its own allocations out of the
    // count.
    WaitFor(transport, answers, 1);
    ASSERT_EQ(answers.size(), 1u);
    // The frames after an answer, as every ordinary frame.
    const testsupport::AllocationScope scope;
    for (int frame = 0; frame < 3; ++frame) {
        transport.Poll();
    }
    EXPECT_EQ(scope.Count(), 0u);
}

TEST(HttplibTransport, TakesRetryAfterAndNoBodyPastTheLargestAnswer) {
    LoopbackServer server;
    HttplibTransport transport(server.url());
    std::vector<Answer> answers;
    for (const char* path : {"/busy", "/huge"}) {
        transport.Start(Call{"GET", path, "", ""},
                        [&](Answer answer) { answers.push_back(std::move(answer)); });
    }
    WaitFor(transport, answers, 2);
    ASSERT_EQ(answers.size(), 2u);
    // Indexing this way expects the answers in the order the calls were started.
    EXPECT_EQ(answers[0].status, 429);
    EXPECT_EQ(answers[0].retryAfter, 7s);
    EXPECT_EQ(answers[0].body, R"({"error": "slow down"})");
    // The 1,048,576-byte body is dropped, yet the status the server sent is kept.
    EXPECT_EQ(answers[1].status, 200);
    EXPECT_EQ(answers[1].body.size(), 0u);
}

TEST(HttplibTransport, TakesTheServicesAddressWithAPathAndALastSlash) {
    LoopbackServer server;
    // A doubled slash, as in //busy, would match no route and bring 404 instead of 429.
    for (const char* suffix : {"/", "/games", "/games/"}) {
        HttplibTransport transport(server.url() + suffix);
        std::vector<Answer> answers;
        transport.Start(Call{"GET", "/busy", "", ""},
                        [&](Answer answer) { answers.push_back(std::move(answer)); });
        WaitFor(transport, answers, 1);
        ASSERT_EQ(answers.size(), 1u) << suffix;
        EXPECT_EQ(answers[0].status, 429) << suffix;
    }
}

TEST(HttplibTransport, ClosingCutsShortTheCallUnderWay) {
    LoopbackServer server;
    auto transport = std::make_unique<HttplibTransport>(server.url());
    bool answered = false;
    transport->Start(Call{"POST", "/slow", "secret", "{}"}, [&](Answer) { answered = true; });
    // Without this wait the transport could be destroyed before the call reached the server, and
    // nothing would be under way to cut short.
    ASSERT_TRUE(server.WaitUntilEntered());
    // The service holds its answer far past the bound: the game closes without it.
    auto closed = std::async(std::launch::async, [&] { transport.reset(); });
    // Destruction runs on another thread so that a hang shows as a failure after 30 seconds, while
    // the handler would hold its answer for 60.
    EXPECT_EQ(closed.wait_for(kBound), std::future_status::ready);
    // Releasing before get() lets a destructor that did wait for the answer finish, so the test
    // ends.
    server.Release();
    closed.get();
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace onlinetest
