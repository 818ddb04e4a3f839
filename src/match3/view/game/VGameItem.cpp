/*
 * Takes its share of the app's asset registry at construction; the dynamic_cast turns a null or
 * foreign cmain into a null cassets.
 */
#include "match3/view/game/VGameItem.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/game/CGameRun.h"

namespace match3 {

namespace {

std::shared_ptr<CAssets> assetsOf(const CGameRun& crun) {
    auto* app = dynamic_cast<CMain*>(crun.cmain);
    return app ? app->cassets : nullptr;
}

} // namespace

VGameItem::VGameItem(CGameRun& crun) : crun(&crun), cassets(assetsOf(crun)) {}

VGameItem::~VGameItem() = default;

} // namespace match3
