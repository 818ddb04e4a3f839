// The base of every meta-game controller: the back-reference to the app, which outlives it, and
// the app's UI and language table.
#pragma once

#include <memory>

namespace orvane {
class Lang;
}

namespace match3 {

class CMain;
class CUI;
class Player;

class CController {
public:
    // Throws std::logic_error without an app.
    explicit CController(CMain* cmain);
    virtual ~CController();
    CController(const CController&) = delete;
    CController& operator=(const CController&) = delete;

    CMain* const cmain;

    // The app's shell UI when it is the meta-game's; null otherwise.
    CUI* ui() const;
    orvane::Lang& lang() const;
    // The app's player, made by the member controller when first needed. Throws std::logic_error
    // when that controller makes none.
    Player& player() const;

    // Nothing here; controllers that hold listeners release them.
    virtual void dispose() {}

protected:
    // Expires when the controller is destroyed.
    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace match3
