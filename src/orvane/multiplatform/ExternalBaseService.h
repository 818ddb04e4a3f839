// The base of every provider inside a hub service (analytics, ads, videos, the offer wall): the
// back-reference to its hub and disposal.
#pragma once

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
};

} // namespace orvane
