#include "match3/controller/game/modifiers/CModifiersMatch3.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/gems/CGem.h"
#include "match3/controller/game/modifiers/CModifierCreeper.h"

namespace match3 {

CModifiersMatch3::CModifiersMatch3(CGameRun& run) : CModifiers(run) {
    // The gem controller is looked up when a creeper is due, so a run that replaces it before
    // init still spreads its own creepers.
    CGameRun* owner = &run;
    addModifier(std::make_shared<CModifierCreeper>(run, [owner] { return owner->cgem->createCreeper(""); }));
}

} // namespace match3
