// The dialog that sells a pack of one booster: its name as the title, its picture, the pack's size
// ("x3"), its description and a purchase button with the price. The purchase runs once for each
// showing unless the spend was refused (the player may then buy coins in the shop and tap again).
// It is not closed by a tap outside, and it is modal.
#pragma once

#include "orvane/minigames/view/VMiniGameDialog.h"

#include <functional>
#include <memory>

namespace orvane {
class Button;
class Image;
class Text;
} // namespace orvane

namespace match3 {

class Booster;
class CMain;
class PackOfBoosters;

class VBoosterPurchaseDialog : public orvane::VMiniGameDialog {
public:
    // True once the pack is paid and credited.
    using PurchaseFn = std::function<bool(const PackOfBoosters&)>;
    struct Data {
        std::shared_ptr<Booster> booster;
        std::shared_ptr<PackOfBoosters> pack;
        PurchaseFn purchaseFn;
    };

    VBoosterPurchaseDialog();
    ~VBoosterPurchaseDialog() override;

    std::shared_ptr<Booster> booster;
    std::shared_ptr<PackOfBoosters> pack;
    PurchaseFn purchaseFn;
    // The booster's purchase picture; none when the registry has none.
    std::shared_ptr<orvane::Image> display;
    std::shared_ptr<orvane::Text> description;
    std::shared_ptr<orvane::Text> amount;
    std::shared_ptr<orvane::Button> purchase;

    // The base's, then modal and kept open by a tap outside, then the parts.
    void init() override;
    using VMiniGameDialog::setup;
    // The picture under the texts, the title, description, amount and price of the pack.
    virtual void setup(const Data& data);
    // Releases the booster's picture, then the base's clean-up.
    void cleanup() override;
    // The picture's centre at (w / 2, 500), the amount at (w / 2 + 250, 670), the description across
    // the inner width, 150 high, at y 780.
    void resize(double width, double height) override;
    // A new showing may purchase again.
    void beforeShow() override;

protected:
    virtual void createDisplay();
    // The purchase function's answer; false while a purchase of this showing has gone through.
    virtual bool onPurchase();

private:
    CMain* app() const;

    bool purchased_ = false;
};

} // namespace match3
