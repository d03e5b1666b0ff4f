/*
 * Limits calls per key with token buckets. Each allowed call spends a token, and the time since
 * the last call refills them.
 */
#include "Service/RateLimiter.h"

#include <algorithm>

namespace service {

namespace {

constexpr std::size_t kForgetAbove = 10'000;

}  // namespace

bool RateLimiter::Allow(std::string_view key) {
    const auto now = Clock::now();
    const std::lock_guard lock(mutex_);
    if (buckets_.size() > kForgetAbove) {
        Forget(now);
    }
    auto [at, added] = buckets_.try_emplace(std::string(key), Bucket{burst_, now});
    Bucket& bucket = at->second;
    const double elapsed = std::chrono::duration<double>(now - bucket.filled).count();
    // With 20 a second and a burst of 60, an empty bucket holds 10 after half a second.
    bucket.tokens = std::min(burst_, bucket.tokens + elapsed * perSecond_);
    bucket.filled = now;
    if (bucket.tokens < 1) {
        return false;
    }
    bucket.tokens -= 1;
    return true;
}

// Allow calls this holding the mutex. A full bucket equals a new one, so dropping it changes no
// answer.
void RateLimiter::Forget(Clock::time_point now) {
    std::erase_if(buckets_, [&](const auto& entry) {
        const double elapsed = std::chrono::duration<double>(now - entry.second.filled).count();
        return entry.second.tokens + elapsed * perSecond_ >= burst_;
    });
}

}  // namespace service
