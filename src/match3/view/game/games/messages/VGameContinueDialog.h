// The dialog offered when a level fails: what is left to do, and a continue booster (extra moves,
// or a defuse of the ticking gems) sold for coins. The continue button waits on the continue
// function's promise, so a double tap buys once; closing the dialog gives the level up.
#pragma once

#include "match3/model/player/PackOfBoosters.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/promise/Promise.h"

#include <functional>
#include <memory>

namespace orvane {
class Button;
class Text;
} // namespace orvane

namespace match3 {

class CGameRun;
class CMain;
class VObjectives;

class VGameContinueDialog : public orvane::VMiniGameDialog {
public:
    using ContinueFn = std::function<orvane::Promise<void>(rt::DisplayObject* from)>;

    VGameContinueDialog();

    CGameRun* crun = nullptr;
    PackOfBoosters pack{nullptr, 0};
    ContinueFn continueFn;
    std::shared_ptr<orvane::Text> vlabel;
    std::shared_ptr<VObjectives> vobjectives;
    std::shared_ptr<orvane::Button> vcontinue;
    std::shared_ptr<rt::DisplayObject> vbooster;

    void init() override;

    struct Data {
        CGameRun* crun = nullptr;
        PackOfBoosters pack{nullptr, 0};
        ContinueFn continueFn;
    };
    using VMiniGameDialog::setup;
    void setup(const Data& data);
    // The continue function's promise from the booster's icon; an empty one without a function.
    orvane::Promise<void> onContinue();
    void resize(double width, double height) override;

private:
    CMain* app() const;
};

} // namespace match3
