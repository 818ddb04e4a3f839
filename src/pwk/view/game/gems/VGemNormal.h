// Ordinary and collectible gems: the fruit picture of the gem's match, "gem_any" while the type is
// not read and for a match the atlas has no picture of.
#pragma once

#include "pwk/view/game/gems/VGemPWK.h"

#include <map>
#include <string>

namespace pwk {

class VGemNormal : public VGemPWK {
public:
    static const std::map<std::string, std::string, std::less<>> CONV;
    // The texture name of a match: the table's, else "gem_" + the match.
    static std::string convert(const std::string& match);

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
    void updateType() override;
};

} // namespace pwk
