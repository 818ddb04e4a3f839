// The edition's story player: skeletal characters in place of pictures.
#pragma once

#include "match3/viewcontroller/story/VCStory.h"

namespace pwk {

class VCStoryPWK : public match3::VCStory {
public:
    using match3::VCStory::createVCharacter;
    using match3::VCStory::VCStory;

    std::shared_ptr<match3::VCharacter> createVCharacter(match3::CMain* cmain, bool isLeft) override;
};

} // namespace pwk
