/*
 * Limits requests per key with token buckets that are refilled lazily: no timer runs, and bucket
 * credits the elapsed time whenever take or allows looks up a key. Both hold mutex_ meanwhile, as
 * bucket changes the map and returns a reference into it.
 */
#include "devserver/Throttle.h"

#include <algorithm>

namespace devserver {

Throttle::Bucket& Throttle::bucket(const std::string& key, std::int64_t nowMs) {
    auto it = buckets_.find(key);
    if (it == buckets_.end()) {
        // A bucket counts as full with the refill due by now included. When none is full, the one
        // with the smallest key goes.
        if (buckets_.size() >= maxKeys) {
            for (auto b = buckets_.begin(); b != buckets_.end();) {
                const bool full = refillMs_ <= 0 ||
                                  b->second.tokens + double(nowMs - b->second.at) / double(refillMs_) >= double(burst_);
                b = full ? buckets_.erase(b) : std::next(b);
            }
            if (buckets_.size() >= maxKeys)
                buckets_.erase(buckets_.begin());
        }
        it = buckets_.emplace(key, Bucket{double(burst_), nowMs}).first;
    }
    Bucket& b = it->second;
    // Tokens are fractions: with refillMs_ at 1000, 250 ms add 0.25.
    if (refillMs_ <= 0)
        b.tokens = double(burst_);
    else if (nowMs > b.at)
        b.tokens = std::min(double(burst_), b.tokens + double(nowMs - b.at) / double(refillMs_));
    b.at = std::max(b.at, nowMs);
    return b;
}

bool Throttle::take(const std::string& key, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    Bucket& b = bucket(key, nowMs);
    if (b.tokens < 1)
        return false;
    b.tokens -= 1;
    return true;
}

bool Throttle::allows(const std::string& key, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    return bucket(key, nowMs).tokens >= 1;
}

} // namespace devserver
