// A character view as the main screen pops it in and out: a plain holder at the origin of the
// layer the main screen puts it on, with the character view inside it.
#pragma once

#include "match3/controller/app/seams/IVMainViews.h"
#include "match3/view/ui/VContainer.h"

#include <memory>

namespace match3 {

class VCharacter;

class VCharacterScreen : public VContainer, public IVCharacter {
public:
    VCharacterScreen(CMain* cmain, std::shared_ptr<VCharacter> figure);

    const std::shared_ptr<VCharacter> figure;

    std::string character() const override;
    void setupCharacter(const std::string& character, const std::string& expression) override;
    void setSide(bool isLeft) override;
    std::shared_ptr<rt::Animatable> playScreen(double wait, double position) override;
    std::shared_ptr<rt::Animatable> hideScreen() override;
};

} // namespace match3
