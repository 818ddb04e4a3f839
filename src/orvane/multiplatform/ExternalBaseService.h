// The base of every provider inside a hub service (analytics, ads, videos, the offer wall): the
// back-reference to its hub and disposal.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

class ExternalBaseAPI;

class ExternalBaseService {
public:
    ExternalBaseService() = default;
    virtual ~ExternalBaseService() = default;
    ExternalBaseService(const ExternalBaseService&) = delete;
    ExternalBaseService& operator=(const ExternalBaseService&) = delete;

    // Nothing here; providers release their own resources.
    virtual void dispose() {}

    // The hub that owns the provider, set by the hub's addService.
    ExternalBaseAPI* parentAPI = nullptr;

protected:
    // A provider's name: its class name without its hub's suffix, such as "AdsService".
    static std::string nameWithout(std::string typeName, std::string_view suffix) {
        if (const auto at = typeName.find(suffix); at != std::string::npos)
            typeName.erase(at, suffix.size());
        return typeName;
    }
};

} // namespace orvane
