// The lives badge of the HUD: the count over the heart icon and, as its label, the countdown to the
// next life ("lives.full" when all are there). The countdown runs on frames while on stage; back
// on stage, or when the app comes back, it starts again from the player's clock.
#pragma once

#include "match3/view/ui/VCurrency.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/signal/Signal.h"

#include <memory>

namespace orvane {
class DeviceAPI;
class Text;
class Timer;
} // namespace orvane

namespace match3 {

class VLives : public VCurrency {
public:
    explicit VLives(std::shared_ptr<Match3Theme> theme);
    ~VLives() override;

    std::shared_ptr<orvane::Text> lives;
    std::unique_ptr<orvane::Timer> timer;
    int livesOffsetX = 0;
    int livesOffsetY = 0;

    void addLives(const std::shared_ptr<orvane::Text>& text);
    // The label, with the countdown bound to it.
    void addLabel(const std::shared_ptr<orvane::Text>& text);

    using VCurrency::setup;
    void setup(const Data& data) override;
    void dispose() override;

protected:
    void update() override;
    void reposition() override;

private:
    void stopListening();

    rt::ListenerId stageListener_ = 0;
    rt::SlotId activated_ = 0;
    std::weak_ptr<orvane::DeviceAPI> device_;
};

} // namespace match3
