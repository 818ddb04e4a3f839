// No social network: no friends to refresh, none to send a request to, nothing shared; the player is
// an anonymous profile.
#pragma once

#include "orvane/Err.h"
#include "orvane/minigames/seams/IMiniGameFacebook.h"

namespace orvane {

// Every promise here is already settled when returned, so a caller never waits on a network.
class NullMiniGameFacebook : public IMiniGameFacebook {
public:
    using IMiniGameFacebook::IMiniGameFacebook;

    void init() override {}
    // Resolves rather than rejects, so a sequence that refreshes friends first carries on.
    Promise<void> updateFriends() override { return Promise<void>::resolvedWith(); }
    Promise<Value> showSendRequest(const std::string&, const std::string&) override {
        // Rejected as a cancellation, so the caller takes its failure path and never treats the
        // request as sent.
        return Promise<Value>::rejectedWith(Reason(Err::CANCELLED));
    }
    // The reference points into this object and must not outlive it.
    const FacebookFriend& me() override { return me_; }
    std::string publicUrl() const override { return {}; }
    std::string publicParams() const override { return {}; }
    Promise<Value> share(const std::string&, const std::string&, const std::string&, const std::string&,
                         const std::string&, const std::optional<std::string>&,
                         const std::optional<std::string>&) override {
        return Promise<Value>::rejectedWith(Reason(Err::CANCELLED));
    }
    Promise<bool> tweet(const std::string&, const std::string&, const std::string&) override {
        // A rejection, not a resolved false: callers must handle the failure path.
        return Promise<bool>::rejectedWith(Reason(Err::CANCELLED));
    }

private:
    FacebookFriend me_;
};

} // namespace orvane
