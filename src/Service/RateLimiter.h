#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace service {

// A token bucket per key (an address, a token's hash): `burst` calls at once, then `perSecond`.
class RateLimiter {
  public:
    RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

    // True when the key may make one more call now (and takes it).
    bool Allow(std::string_view key);

  private:
    using Clock = std::chrono::steady_clock;
    struct Bucket {
        double tokens = 0;
        Clock::time_point filled;
    };
    // Buckets that have refilled are forgotten, so the table holds only the busy keys.
    void Forget(Clock::time_point now);

    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace service
