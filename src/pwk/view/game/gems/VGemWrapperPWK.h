// The base of the edition's wrappers: the gem that takes the wrapper's place drawn inside, and the
// wrapper's skeleton above it, posed on the wrapper's idle name; breaking plays "anim_" + colour
// in the foreground.
#pragma once

#include "pwk/view/game/gems/VGemPWKSkeletal.h"

#include <string>

namespace pwk {

class VGemWrapperPWK : public VGemPWKSkeletal {
public:
    // "green" or "red".
    virtual std::string getColor() const = 0;
    virtual std::string getIdleName() const = 0;
    // Both tracks cleared, off the clock and posed on the idle name again.
    void resetIdle();

    std::shared_ptr<rt::Animatable> playDie() override;

protected:
    explicit VGemWrapperPWK(std::string skeleton) : skeleton_(std::move(skeleton)) {}

    std::shared_ptr<rt::DisplayObject> createDisplay() override;
    void addDisplay() override;
    // The gem's match, "" when it holds none.
    std::string innerMatch() const;

    std::shared_ptr<rt::DisplayObject> wrapper;

private:
    std::string skeleton_;
};

} // namespace pwk
