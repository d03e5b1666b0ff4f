#include "Online/Http/HttplibTransport.h"

#include <httplib.h>

#include <charconv>

namespace online {
namespace {

constexpr auto kConnectionTime = std::chrono::seconds(5);
// A game is replayed before its answer: long enough for a long game on a busy service.
constexpr auto kAnswerTime = std::chrono::seconds(60);
// How often a closing transport shuts the socket of the call under way until the call gives up
// (a call still connecting has no socket to shut yet).
constexpr auto kStopStep = std::chrono::milliseconds(20);

// Retry-After in seconds; its other form, a date, is left to the client's own waits.
std::chrono::seconds RetryAfter(const httplib::Response& response) {
    const std::string text = response.get_header_value("Retry-After");
    long long seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || seconds < 0) {
        return std::chrono::seconds(0);
    }
    return std::chrono::seconds(seconds);
}

}  // namespace

HttplibTransport::HttplibTransport(std::string url) {
    // The page's transport takes "https://host/games/" as well: a path, and a last slash.
    const std::size_t scheme = url.find("://");
    const std::size_t path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    origin_ = url.substr(0, path);
    base_ = path == std::string::npos ? std::string() : url.substr(path);
    while (!base_.empty() && base_.back() == '/') {
        base_.pop_back();
    }
    thread_ = std::thread([this] { Run(); });
}

HttplibTransport::~HttplibTransport() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
    while (!stopped_) {
        if (underWay_ != nullptr) {
            underWay_->stop();
        }
        ended_.wait_for(lock, kStopStep, [this] { return stopped_; });
    }
    lock.unlock();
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
    {
        std::lock_guard lock(mutex_);
        if (answers_.empty()) {
            return;
        }
        answeredNow_.swap(answers_);
    }
    for (auto& [answer, done] : answeredNow_) {
        done(std::move(answer));
    }
    answeredNow_.clear();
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
        httplib::Client client(origin_);
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !calls_.empty(); });
            if (stopping_) {
                stopped_ = true;
                ended_.notify_all();
                return;
            }
            next = std::move(calls_.front());
            calls_.pop_front();
            underWay_ = &client;
        }
        const Call& call = next.first;
        client.set_connection_timeout(kConnectionTime);
        client.set_read_timeout(kAnswerTime);
        httplib::Request request;
        request.method = call.method;
        request.path = base_ + call.path;
        if (!call.token.empty()) {
            request.headers.emplace("Authorization", "Bearer " + call.token);
        }
        if (call.method == "POST") {
            request.headers.emplace("Content-Type", "application/json");
            request.body = call.body;
        }
        // An answer past what the client takes from one is not read whole: its body stays empty.
        std::string body;
        bool tooLarge = false;
        request.content_receiver = [&](const char* data, std::size_t length, std::uint64_t,
                                       std::uint64_t) {
            if (body.size() + length > kLargestAnswer) {
                tooLarge = true;
                body.clear();
                return false;
            }
            body.append(data, length);
            return true;
        };
        httplib::Response response;
        httplib::Error error = httplib::Error::Success;
        const bool made = client.send(request, response, error);
        Answer answer;
        if (made || (tooLarge && response.status > 0)) {
            answer = Answer{response.status, std::move(body), RetryAfter(response)};
        }
        {
            std::lock_guard lock(mutex_);
            underWay_ = nullptr;
            answers_.emplace_back(std::move(answer), std::move(next.second));
        }
        answered_.notify_all();
    }
}

}  // namespace online
