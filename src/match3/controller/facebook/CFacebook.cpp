/*
 * Decides which friend requests an acceptance takes and turns the accepted gifts into lives. The
 * filter works from the player's current lives, so handleAcceptedRequests can add one life per
 * gift without a limit of its own.
 */
#include "match3/controller/facebook/CFacebook.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/player/CPlayer.h"
#include "match3/model/player/Player.h"
#include "orvane/log/Log.h"

#include <algorithm>
#include <set>
#include <string>

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.facebook.CFacebook"));
    return log;
}

bool isLifeGift(const orvane::Value& request) {
    if (!request.is_object())
        return false;
    const auto data = request.find("data");
    return data != request.end() && data->is_string() && data->get<std::string>() == CFacebook::SEND_LIVES;
}

// Gifts without a readable sender all give the same text and therefore count as coming from one
// sender.
std::string senderOf(const orvane::Value& request) {
    const auto from = request.find("from");
    if (from == request.end() || !from->is_object())
        return {};
    const auto id = from->find("id");
    return id != from->end() && id->is_string() ? id->get<std::string>() : std::string();
}

} // namespace

CFacebook::CFacebook(CMain* cmain) : MiniGameFacebook(cmain) {}

CMain& CFacebook::app() const {
    // Made with the app only.
    return *static_cast<CMain*>(game);
}

const CFacebook::RequestTypes& CFacebook::requestTypes() {
    if (!types_)
        types_ = RequestTypes{{LIVES, RequestType{game->lang.t("fb.sendRequest.ask_lives"),
                                                  game->lang.t("fb.sendRequest.send_lives"), LIVES_LIMIT}}};
    return *types_;
}

CFacebook::Requests CFacebook::filterAcceptedRequests(const Requests& requests) {
    const Requests offered = MiniGameFacebook::filterAcceptedRequests(requests);
    // A gift taken at full lives would be deleted and its sender's cooldown started for nothing.
    // Gifts that cannot be accepted now (a cooldown runs, or a second from one sender) stay
    // pending anyway, so they take no room.
    int room = std::max(0, Player::LIVES_MAX - app().cplayer->player().lives());
    std::set<std::string> senders;
    Requests taken;
    taken.reserve(offered.size());
    for (const Request& request : offered) {
        if (isLifeGift(request)) {
            // The order of the tests matters: a sender is recorded only for a gift that has room
            // and is acceptable. Two lives below full, gifts from A, A and B give A and B one
            // each; the second A is skipped and uses no room. The test against 0 suffices because
            // room starts at 0 or more, even when the player holds extra lives.
            if (room == 0 || !isAcceptableRequest(request) || !senders.insert(senderOf(request)).second)
                continue;
            --room;
        }
        taken.push_back(request);
    }
    if (taken.size() < offered.size())
        log().info("filterAcceptedRequests: gifts left pending:", offered.size() - taken.size());
    return taken;
}

// Asks for lives need nothing here.
orvane::Promise<bool> CFacebook::handleAcceptedRequests(const Requests& requests) {
    for (const Request& request : requests)
        if (isLifeGift(request))
            app().cplayer->addLives(1);
    return orvane::Promise<bool>::resolvedWith(true);
}

} // namespace match3
