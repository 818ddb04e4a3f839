/*
 * Checks the app pointer once, at construction, so the accessors here dereference it untested, and
 * reads the UI, language table and player from the app at each call instead of caching them.
 */
#include "match3/controller/app/CController.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/CUI.h"
#include "match3/model/player/Player.h"
#include "orvane/minigames/MiniGameMember.h"

#include <stdexcept>

namespace match3 {

namespace {

CMain* required(CMain* cmain) {
    if (!cmain)
        throw std::logic_error("CController: an app is required");
    return cmain;
}

} // namespace

CController::CController(CMain* cmain) : cmain(required(cmain)) {}

CController::~CController() = default;

CUI* CController::ui() const {
    return dynamic_cast<CUI*>(cmain->ui.get());
}

Player& CController::player() const {
    // me() is called for its side effect of filling cmain->player; its result is ignored.
    if (!cmain->player && cmain->member)
        cmain->member->me();
    if (!cmain->player)
        throw std::logic_error("player: the member controller makes no player");
    return *cmain->player;
}

orvane::Lang& CController::lang() const {
    return cmain->lang;
}

} // namespace match3
