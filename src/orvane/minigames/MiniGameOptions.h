// The switches a game sets in its constructor to shape the shell. A fresh record comes with every
// game object, so a reboot brings back the defaults.
#pragma once

#include "orvane/localization/Lang.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class AssetFolder;

class MiniGameOptions {
public:
    // The country codes, sorted.
    MiniGameOptions();

    // Reboot after at least this long in the background; -1 never.
    int rebootAfterInactivityMs = -1;
    bool networkRequired = false;
    // The REST transport asks for AMF3 replies.
    bool networkAmfEnabled = true;
    bool loginServiceFacebookEnabled = true;
    bool loginServiceGuestEnabled = true;
    bool loginServiceGameCenterEnabled = true;
    bool loginServiceGameCenterAuthOnStart = true;
    bool loginServiceOrvaneEnabled = false;
    std::function<void()> loginExternalCallback;
    bool loginSkipHomeAndStartAsGuest = false;
    // The login code to log in with, from the start query or the testing record.
    std::optional<std::string> loginC;
    bool loginInFacebook = false;
    std::optional<std::string> langFallback;
    bool messagesEnabled = true;
    // Put before the tracking source sent at login.
    std::string trackingSourcePrefix;
    // The head of the asset-folder chain.
    std::shared_ptr<AssetFolder> assetsCustomFolder;
    // The valid languages; the first is the last fallback.
    std::vector<std::string> languages{"en"};
    // Given to the language table on every load.
    Lang::Filters langFilters;
    // The country choices of the guilds.
    std::vector<std::string> countries;
};

} // namespace orvane
