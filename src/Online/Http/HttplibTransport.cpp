#include "Online/Http/HttplibTransport.h"

#include <httplib.h>

namespace online {
namespace {

constexpr auto kConnectionTime = std::chrono::seconds(5);
// A game is replayed before its answer: long enough for a long game on a busy service.
constexpr auto kAnswerTime = std::chrono::seconds(60);

Answer Make(const std::string& url, const Call& call) {
    httplib::Client client(url);
    client.set_connection_timeout(kConnectionTime);
    client.set_read_timeout(kAnswerTime);
    httplib::Headers headers;
    if (!call.token.empty()) {
        headers.emplace("Authorization", "Bearer " + call.token);
    }
    const auto answer = call.method == "POST"
                            ? client.Post(call.path, headers, call.body, "application/json")
                            : client.Get(call.path, headers);
    if (!answer) {
        return Answer{};
    }
    return Answer{answer->status, answer->body};
}

}  // namespace

HttplibTransport::HttplibTransport(std::string url) : url_(std::move(url)) {
    thread_ = std::thread([this] { Run(); });
}

HttplibTransport::~HttplibTransport() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void HttplibTransport::Start(Call call, Done done) {
    {
        std::lock_guard lock(mutex_);
        calls_.emplace_back(std::move(call), std::move(done));
    }
    wake_.notify_all();
}

void HttplibTransport::Poll() {
    std::deque<std::pair<Answer, Done>> answered;
    {
        std::lock_guard lock(mutex_);
        answered.swap(answers_);
    }
    for (auto& [answer, done] : answered) {
        done(std::move(answer));
    }
}

bool HttplibTransport::Wait(std::chrono::milliseconds longest) {
    {
        std::unique_lock lock(mutex_);
        answered_.wait_for(lock, longest, [this] { return !answers_.empty(); });
    }
    Poll();
    return true;
}

void HttplibTransport::Run() {
    for (;;) {
        std::pair<Call, Done> next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !calls_.empty(); });
            if (stopping_) {
                return;
            }
            next = std::move(calls_.front());
            calls_.pop_front();
        }
        Answer answer = Make(url_, next.first);
        {
            std::lock_guard lock(mutex_);
            answers_.emplace_back(std::move(answer), std::move(next.second));
        }
        answered_.notify_all();
    }
}

}  // namespace online
