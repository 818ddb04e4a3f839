/*
 * Looks up the run's app by dynamic_cast at construction; a null cmain or one of another type
 * leaves both shared pointers null.
 */
#include "match3/view/game/VGameContainer.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/game/CGameRun.h"

namespace match3 {

namespace {

CMain* appOf(const CGameRun& crun) {
    return dynamic_cast<CMain*>(crun.cmain);
}

} // namespace

VGameContainer::VGameContainer(CGameRun& crun)
    : crun(&crun), cassets(appOf(crun) ? appOf(crun)->cassets : nullptr),
      theme(appOf(crun) ? appOf(crun)->themeM3 : nullptr) {}

} // namespace match3
