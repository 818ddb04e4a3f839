// The lives dialog: the big lives picture with the count over it, the time to the next life, and a
// refill of all lives for coins, offered only at 0 lives. The countdown runs on frames while on
// stage and starts again from the player's clock when the dialog comes back or the app resumes.
#pragma once

#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/scene/controls/Button.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <memory>

namespace orvane {
class DeviceAPI;
class Text;
class Timer;
} // namespace orvane

namespace match3 {

class CMain;
class Player;

class VLivesDialog : public orvane::VMiniGameDialog {
public:
    struct Data {
        std::shared_ptr<Player> player;
        std::uint32_t price = 0;
        orvane::Button::ClickHandler buyFn;
        orvane::Button::ClickHandler askFn;
    };

    VLivesDialog();
    ~VLivesDialog() override;

    std::shared_ptr<Player> player;
    std::uint32_t price = 0;
    orvane::Button::ClickHandler buyFn;
    orvane::Button::ClickHandler askFn;
    std::shared_ptr<rt::DisplayObject> display;
    std::shared_ptr<orvane::Text> lives;
    std::shared_ptr<orvane::Text> lifeNext;
    std::shared_ptr<orvane::Text> lifeCountDown;
    std::shared_ptr<orvane::Button> buy;
    std::shared_ptr<orvane::Button> ask;
    std::unique_ptr<orvane::Timer> timer;
    int livesOffsetX = 0;
    int livesOffsetY = 0;

    // The base's, with the buttons stacked from the bottom, 20 apart.
    void init() override;
    using VMiniGameDialog::setup;
    // The price in the language's number format on the buy button; the ask button hidden; the
    // player followed.
    virtual void setup(const Data& data);
    // Releases the lives picture and stops following the player, then the base's clean-up.
    void cleanup() override;
    void resize(double width, double height) override;
    void dispose() override;

    void addDisplay(const std::shared_ptr<rt::DisplayObject>& d);
    void addLives(const std::shared_ptr<orvane::Text>& text);
    void addLifeNext(const std::shared_ptr<orvane::Text>& text);
    void addCountDown(const std::shared_ptr<orvane::Text>& text);
    void addBuy(const std::shared_ptr<orvane::Button>& button);
    void addAsk(const std::shared_ptr<orvane::Button>& button);

protected:
    virtual void update();
    virtual orvane::Promise<void> onBuy();
    virtual orvane::Promise<void> onAsk();

private:
    CMain* app() const;
    void unfollow();

    rt::SlotId changed_ = 0;
    std::shared_ptr<Player> followed_;
    rt::ListenerId stageListener_ = 0;
    rt::SlotId activated_ = 0;
    std::weak_ptr<orvane::DeviceAPI> device_;
};

} // namespace match3
