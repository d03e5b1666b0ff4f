#include "Online/Fetch/FetchTransport.h"

#include <emscripten.h>

#include <utility>
#include <vector>

namespace online {
namespace {

// clang-format off
// Module.onlineAnswers[id]: null while the call is under way, then {status, body}; status 0 when
// the service could not be reached (no answer, no CORS for this page, or a minute without one).
EM_JS(void, PageFetchStart, (int id, const char* method, const char* url, const char* token,
                             const char* body), {
    var answers = Module.onlineAnswers || (Module.onlineAnswers = {});
    var headers = {};
    var bearer = UTF8ToString(token);
    if (bearer) headers['Authorization'] = 'Bearer ' + bearer;
    var options = {method: UTF8ToString(method), headers: headers, cache: 'no-store',
                   credentials: 'omit', mode: 'cors'};
    if (options.method === 'POST') {
        headers['Content-Type'] = 'application/json';
        options.body = UTF8ToString(body);
    }
    var controller = typeof AbortController === 'function' ? new AbortController() : null;
    if (controller) options.signal = controller.signal;
    var timer = setTimeout(function() { if (controller) controller.abort(); }, 60000);
    answers[id] = null;
    var call;
    try {
        call = fetch(UTF8ToString(url), options);
    } catch (error) {
        call = Promise.reject(error);
    }
    call.then(function(response) {
        // Readable when the service lets the page see it; a date or nothing counts as no wait.
        var asked = response.headers.get("Retry-After");
        var wait = asked ? Number(asked) : 0;
        if (!(wait >= 0) || Math.floor(wait) !== wait) wait = 0;
        wait = Math.min(wait, 2147483647);
        return response.text().then(function(text) {
            return {status: response.status, body: text, retryAfter: wait};
        });
    }).catch(function() {
        return {status: 0, body: "", retryAfter: 0};
    }).then(function(answer) {
        clearTimeout(timer);
        if (id in answers) answers[id] = answer;
    });
});

// -1 while under way; else the answer's status, its body's length in bytes in *length and its
// Retry-After in seconds in *wait.
EM_JS(int, PageFetchStatus, (int id, double* length, int* wait), {
    var answer = Module.onlineAnswers && Module.onlineAnswers[id];
    if (!answer) return -1;
    HEAPF64[length >> 3] = lengthBytesUTF8(answer.body);
    HEAP32[wait >> 2] = answer.retryAfter;
    return answer.status;
});

EM_JS(void, PageFetchTake, (int id, char* body, int size), {
    var answer = Module.onlineAnswers[id];
    stringToUTF8(answer.body, body, size);
    delete Module.onlineAnswers[id];
});

EM_JS(void, PageFetchForget, (int id), {
    if (Module.onlineAnswers) delete Module.onlineAnswers[id];
});
// clang-format on

// Ids are the page's, not a transport's: a game started afresh must not take an answer that was
// meant for the one before.
int nextId = 1;

}  // namespace

FetchTransport::FetchTransport(std::string url) : url_(std::move(url)) {
    while (!url_.empty() && url_.back() == '/') {
        url_.pop_back();
    }
}

FetchTransport::~FetchTransport() {
    for (const auto& [id, done] : underWay_) {
        PageFetchForget(id);
    }
}

void FetchTransport::Start(Call call, Done done) {
    const int id = nextId++;
    underWay_.emplace(id, std::move(done));
    PageFetchStart(id, call.method.c_str(), (url_ + call.path).c_str(), call.token.c_str(),
                   call.body.c_str());
}

void FetchTransport::Poll() {
    std::vector<std::pair<Answer, Done>> answered;
    for (auto it = underWay_.begin(); it != underWay_.end();) {
        double length = 0;
        int wait = 0;
        const int status = PageFetchStatus(it->first, &length, &wait);
        if (status < 0) {
            ++it;
            continue;
        }
        Answer answer{status, {}, std::chrono::seconds(wait)};
        // Past what the client takes, the body is not copied in at all.
        if (length <= static_cast<double>(kLargestAnswer)) {
            const auto size = static_cast<std::size_t>(length);
            std::vector<char> text(size + 1);
            PageFetchTake(it->first, text.data(), static_cast<int>(size) + 1);
            answer.body.assign(text.data(), size);
        } else {
            PageFetchForget(it->first);
        }
        answered.emplace_back(std::move(answer), std::move(it->second));
        it = underWay_.erase(it);
    }
    // Run once the map is settled: a `done` may start the next call.
    for (auto& [answer, done] : answered) {
        done(std::move(answer));
    }
}

bool FetchTransport::Wait(std::chrono::milliseconds) {
    return false;
}

}  // namespace online
