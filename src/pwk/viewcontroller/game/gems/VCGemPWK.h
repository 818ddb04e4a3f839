// The edition's gem view-controller: the match-3 one with the edition's skins of ordinary and
// obstacle gems by type, of boxes by lives and of wrappers by variant, its power skins chosen by the
// gem's power (a powerful gem without one keeps the plain view) and the stopwatch over ticking
// gems. Its skins take their art from here, so a run without the app's asset registry can lend
// them art of its own.
#pragma once

#include "match3/viewcontroller/game/gems/VCGemMatch3.h"

#include <string>

namespace rt {
class SkeletonData;
class Texture;
} // namespace rt

namespace pwk {

class VCGemPWK : public match3::VCGemMatch3 {
public:
    explicit VCGemPWK(match3::CGameRun& crun);

    // The skin of a powerful gem's power; none for a gem of another type or without a power.
    static match3::VGemClass filterPowerful(const match3::Gem& gem);
    // The breaking or the never-breaking box, by whether the gem is mortal.
    static match3::VGemClass filterBox(const match3::Gem& gem);
    // The jelly for the wrappers broken next to them, the tupperware for the others.
    static match3::VGemClass filterWrapper(const match3::Gem& gem);

    // A picture or a skeleton of the board pack by name, none when it is missing.
    virtual std::shared_ptr<rt::Texture> getGridTexture(const std::string& name) const;
    virtual std::shared_ptr<const rt::SkeletonData> getGridSkeletal(const std::string& name) const;
    // Those of the run's gem view-controller when it is the edition's, else none.
    static std::shared_ptr<rt::Texture> gridTextureOf(const match3::CGameRun& run, const std::string& name);
    static std::shared_ptr<const rt::SkeletonData> gridSkeletalOf(const match3::CGameRun& run, const std::string& name);
};

} // namespace pwk
