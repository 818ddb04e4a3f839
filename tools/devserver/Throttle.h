// Token buckets per key (a peer's address): `burst` at once, one more every `refillMs`. Keeps at most
// maxKeys buckets; full buckets are the first to be forgotten, as they hold nothing a new one would not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace devserver {

class Throttle {
public:
    static constexpr std::size_t maxKeys = 10000;

    Throttle(std::int64_t burst, std::int64_t refillMs) : burst_(burst), refillMs_(refillMs) {}

    // Takes one token when the key has one; nowMs is any steady clock in milliseconds.
    bool take(const std::string& key, std::int64_t nowMs);
    // True when the key has a token, without taking it.
    bool allows(const std::string& key, std::int64_t nowMs);

private:
    struct Bucket {
        double tokens;
        std::int64_t at;
    };
    Bucket& bucket(const std::string& key, std::int64_t nowMs);

    const std::int64_t burst_;
    const std::int64_t refillMs_;
    std::mutex mutex_;
    std::map<std::string, Bucket> buckets_;
};

} // namespace devserver
