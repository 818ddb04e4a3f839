// The base of every service of the facade: the back-reference to the facade, analytics events
// that never fail the caller, and disposal.
#pragma once

#include "orvane/log/Log.h"
#include "orvane/utils/Value.h"

#include <memory>
#include <string>

namespace orvane {

class ExternalAPI;

class ExternalBaseAPI {
public:
    ExternalBaseAPI() = default;
    virtual ~ExternalBaseAPI() = default;
    ExternalBaseAPI(const ExternalBaseAPI&) = delete;
    ExternalBaseAPI& operator=(const ExternalBaseAPI&) = delete;

    // The facade that holds the service; none before a facade's setter took it and after dispose.
    ExternalAPI* external() const { return external_; }
    // Called by the facade's setters; a hub overrides it to attach to the facade's other services.
    virtual void setExternal(ExternalAPI* external) { external_ = external; }

    // Releases what the service listens to. Overrides release their own listeners and signals
    // first and call this one last.
    virtual void dispose();
    bool disposed() const { return !life_; }

protected:
    // An analytics event through the facade's analytics service. Every failure, a missing facade
    // or analytics service included, is logged at error level and goes no further.
    void event(const std::string& category, const std::string& name, const Value& data = nullptr);

    // The logger of the class; each service class names its own.
    virtual Log& log() const;

    // Expires at dispose: callbacks from native extensions capture it and do nothing once it has,
    // so a late answer to a disposed service is ignored.
    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    ExternalAPI* external_ = nullptr;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace orvane
