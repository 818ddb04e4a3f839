// The game's social-network requests: friends ask one another for lives and send lives, one life
// per accepted gift, at most one accepted gift per sender a day. An acceptance takes only the gifts
// that still fit below full lives; the others stay pending for later.
#pragma once

#include "orvane/minigames/facebook/MiniGameFacebook.h"

#include <optional>

namespace match3 {

class CMain;

class CFacebook : public orvane::MiniGameFacebook {
public:
    static constexpr const char* LIVES = "lives";
    static constexpr const char* SEND_LIVES = "send_lives";
    static constexpr double LIVES_LIMIT = 86400000;

    explicit CFacebook(CMain* cmain);

protected:
    // "lives" with the language's ask and send texts, read on first use.
    const RequestTypes& requestTypes() override;
    // One life for each gift of a life.
    orvane::Promise<bool> handleAcceptedRequests(const Requests& requests) override;
    // Every ask, and the gifts of a life that may be accepted now, in order, while they fit below
    // full lives.
    Requests filterAcceptedRequests(const Requests& requests) override;

private:
    CMain& app() const;

    std::optional<RequestTypes> types_;
};

} // namespace match3
