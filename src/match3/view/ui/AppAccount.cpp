/*
 * Reads go to the app's player while there is one; a listener added earlier sits on none_ and is
 * not moved over.
 */
#include "match3/view/ui/AppAccount.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/player/Player.h"

namespace match3 {

AppAccount::AppAccount(const CMain& cmain) : cmain_(cmain) {}

rt::Signal<>& AppAccount::signalChanged() {
    return cmain_.player ? cmain_.player->signalChanged : none_;
}

std::uint32_t AppAccount::premium() const {
    return cmain_.player ? cmain_.player->premium() : 0;
}

} // namespace match3
