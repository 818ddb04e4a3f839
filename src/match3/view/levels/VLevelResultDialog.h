// The dialog of a level's result, with a button that leaves it as the close button does. No flow of
// this game shows it.
#pragma once

#include "match3/view/levels/VLevelBaseDialog.h"
#include "orvane/promise/Promise.h"

#include <memory>

namespace orvane {
class Button;
}

namespace match3 {

class LevelResult;

class VLevelResultDialog : public VLevelBaseDialog {
public:
    VLevelResultDialog();

    std::shared_ptr<LevelResult> result;
    std::shared_ptr<orvane::Button> next;

    // The base's, then "lib.general.continue".
    void init() override;
    virtual orvane::Promise<bool> playResult();
};

} // namespace match3
