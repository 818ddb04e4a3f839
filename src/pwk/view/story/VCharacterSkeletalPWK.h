// The edition's story character: the skeletal character stood on its own pivot and drawn at its
// own scale, with the one-off "win" that then loops "idle_happy".
#pragma once

#include "match3/view/story/characters/VCharacterSkeletal.h"

#include <string_view>

namespace pwk {

class VCharacterSkeletalPWK : public match3::VCharacterSkeletal {
public:
    static constexpr double OFFSET_DEFAULT = -600;
    static constexpr double SCALE_DEFAULT = 0.6;
    static constexpr std::string_view EX_WIN = "win";

    using VCharacterSkeletal::VCharacterSkeletal;

    // The skeleton's vertical pivot by character; the more negative, the lower it stands.
    static double OFFSETS(std::string_view character);
    static double SCALES(std::string_view character);

    void updateScale() override;

protected:
    void createDisplay() override;
    void updateDisplay() override;
};

} // namespace pwk
