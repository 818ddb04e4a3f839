// The edition's asset registry: its two distance-field fonts, the gift animation that loads with
// the main atlas, the story characters' skeletons on the characters atlas, the eighteen board
// animations, the booster animations and cell selector, the booster purchase pictures and the
// lives picture.
#pragma once

#include "match3/controller/assets/CAssets.h"

#include <array>
#include <string_view>

namespace pwk {

class CAssetsPWK : public match3::CAssets {
public:
    static constexpr std::array<std::string_view, 2> FONTS{"lobster_48", "opensanscondensed_48"};
    static constexpr const char* MAIN_EXTRA = "animations/gift_round/skeleton";
    static constexpr std::array<std::string_view, 18> GRID_SKELETALS{"butterfly",
                                                                     "knife",
                                                                     "teapot",
                                                                     "cupcake",
                                                                     "double_knife",
                                                                     "double_teapot",
                                                                     "teapot_knife_horizontale",
                                                                     "teapot_knife_vertical",
                                                                     "boxes",
                                                                     "tupperware",
                                                                     "jelly",
                                                                     "grass",
                                                                     "gift",
                                                                     "chocolate_pot",
                                                                     "ice",
                                                                     "waffle",
                                                                     "snail",
                                                                     "end_level"};
    static constexpr const char* CELL_SELECTOR = "crosshair";

    explicit CAssetsPWK(match3::CMain* cmain);

    // Each font's page "fonts/" + name (png) with its layout "fonts/" + name + ".fnt", registered
    // under the name.
    orvane::Promise<void> loadFonts() override;

    // On the boosters atlas, which loads with the first.
    orvane::Promise<bool> loadBoosterSkeletal(const std::string& name) override;
    // The booster's animation: "fork", "butcher_knife" or "rolling_pin"; the others have none.
    orvane::Promise<bool> loadBoosterAnimation(const match3::Booster& booster) override;
    void unloadBoosterAnimation(const match3::Booster& booster) override;
    // "boosters/booster_" + the booster's type.
    orvane::Promise<bool> loadBoosterPurchase(const match3::Booster& booster) override;
    TexturePtr getBoosterPurchase(const match3::Booster& booster) const override;
    void unloadBoosterPurchase(const match3::Booster& booster) override;
    orvane::Promise<bool> loadBoosterCellSelector() override;
    void unloadBoosterCellSelector() override;
    // "boosters/booster_lives".
    orvane::Promise<bool> loadLivesDisplay() override;
    TexturePtr getLivesDisplay() const override;
    void unloadLivesDisplay() override;

    // The booster's animation name; empty for a booster without one.
    static std::string_view boosterAnimation(const match3::Booster& booster);
    static constexpr const char* LIVES_DISPLAY = "boosters/booster_lives";
    static std::string boosterPurchaseName(const match3::Booster& booster);

protected:
    orvane::Promise<void> loadMain() override;
    orvane::Promise<void> loadCharacters() override;
};

} // namespace pwk
