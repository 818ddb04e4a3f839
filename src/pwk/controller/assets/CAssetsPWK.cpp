/*
 * Loads, looks up and frees the edition's fonts, skeletons and pictures through the base
 * registry's calls. Loading, getting and unloading an asset build its name from the same constant
 * or helper, so they must stay in step. Group loads collect their parts as Promise<void> and join
 * them.
 */
#include "pwk/controller/assets/CAssetsPWK.h"

#include "match3/model/player/Booster.h"
#include "match3/model/story/DataCharacters.h"
#include "orvane/Err.h"
#include "runtime/display/Texture.h"

namespace pwk {

namespace {

using orvane::Promise;

// Drops the loaded value, so that loads of different result types fit in one list.
template <class T> Promise<void> asVoid(const Promise<T>& loaded) {
    return loaded.then([](const T&) {});
}

} // namespace

CAssetsPWK::CAssetsPWK(match3::CMain* cmain) : CAssets(cmain) {
    // Added to the inherited list, so names the base constructor put there stay.
    for (std::string_view name : GRID_SKELETALS)
        gridSkeletals.emplace_back(name);
}

Promise<void> CAssetsPWK::loadFonts() {
    std::vector<Promise<void>> loads;
    // The callback holds the registry's life only weakly: it uses a raw this, which must not be
    // touched once the token has expired.
    std::weak_ptr<void> life = lifeToken();
    for (std::string_view font : FONTS) {
        const std::string name(font);
        // Page and layout are both requested before either is waited for. The texture call takes
        // the bare name, the text call a full path with its extension.
        Promise<TexturePtr> page = loadTexture("fonts/" + name, 1, "png");
        Promise<std::string> layout = loadText(assetPath("fonts/" + name) + ".fnt");
        loads.push_back(
            Promise<>::all(page, layout).then([this, life, name](const std::tuple<TexturePtr, std::string>& loaded) {
                // Checked before registerFont; the throw makes the joined font load fail.
                if (life.expired())
                    throw orvane::Reason(orvane::Err::REBOOTING);
                registerFont(std::get<0>(loaded), std::get<1>(loaded), name);
            }));
    }
    return Promise<void>::all(std::move(loads));
}

Promise<void> CAssetsPWK::loadMain() {
    std::vector<Promise<void>> loads{CAssets::loadMain(), asVoid(loadSkeletalExport(MAIN_EXTRA, SC, EX))};
    return Promise<void>::all(std::move(loads));
}

Promise<void> CAssetsPWK::loadCharacters() {
    // All characters share this one atlas load. It is also in the list itself, so it is waited for
    // even if there are no characters.
    Promise<AtlasPtr> atlas = loadAtlas(CHARACTERS, SC, EX);
    std::vector<Promise<void>> loads{asVoid(atlas)};
    for (const std::string& character : match3::DataCharacters::ALL())
        loads.push_back(asVoid(loadSkeletalOnAtlas(atlas, characterSkeletalName(character), character + "/")));
    return Promise<void>::all(std::move(loads));
}

Promise<bool> CAssetsPWK::loadBoosterSkeletal(const std::string& name) {
    // The name gives both the skeleton's key and its folder on the atlas: "fork" is read from
    // "boosters_split/fork/".
    return loadSkeletalOnAtlas(loadBoostersAtlas(), boosterSkeletalName(name), "boosters_split/" + name + "/")
        .then([](const SkeletonPtr&) { return true; });
}

std::string_view CAssetsPWK::boosterAnimation(const match3::Booster& booster) {
    if (booster.type == "killOne")
        return "fork";
    if (booster.type == "killHorizontal")
        return "butcher_knife";
    if (booster.type == "killVertical")
        return "rolling_pin";
    return {};
}

Promise<bool> CAssetsPWK::loadBoosterAnimation(const match3::Booster& booster) {
    const std::string_view name = boosterAnimation(booster);
    // A booster without an animation counts as loaded, so callers can wait on any booster alike.
    return name.empty() ? Promise<bool>::resolvedWith(true) : loadBoosterSkeletal(std::string(name));
}

void CAssetsPWK::unloadBoosterAnimation(const match3::Booster& booster) {
    const std::string_view name = boosterAnimation(booster);
    // The key must be built as in loadBoosterSkeletal, or the loaded skeleton would not be found.
    if (!name.empty())
        unloadSkeletal(boosterSkeletalName(std::string(name)), false);
}

std::string CAssetsPWK::boosterPurchaseName(const match3::Booster& booster) {
    // A "killOne" booster gives "boosters/booster_killOne".
    return "boosters/booster_" + booster.type;
}

Promise<bool> CAssetsPWK::loadBoosterPurchase(const match3::Booster& booster) {
    return loadTexture(boosterPurchaseName(booster), SC, EX).then([](const TexturePtr&) { return true; });
}

CAssetsPWK::TexturePtr CAssetsPWK::getBoosterPurchase(const match3::Booster& booster) const {
    return getTexture(boosterPurchaseName(booster));
}

void CAssetsPWK::unloadBoosterPurchase(const match3::Booster& booster) {
    unloadTexture(boosterPurchaseName(booster));
}

Promise<bool> CAssetsPWK::loadBoosterCellSelector() {
    return loadBoosterSkeletal(CELL_SELECTOR);
}

void CAssetsPWK::unloadBoosterCellSelector() {
    unloadSkeletal(boosterSkeletalName(CELL_SELECTOR), false);
}

Promise<bool> CAssetsPWK::loadLivesDisplay() {
    // The result is just true; the picture itself is then taken with getLivesDisplay.
    return loadTexture(LIVES_DISPLAY, SC, EX).then([](const TexturePtr&) { return true; });
}

CAssetsPWK::TexturePtr CAssetsPWK::getLivesDisplay() const {
    return getTexture(LIVES_DISPLAY);
}

void CAssetsPWK::unloadLivesDisplay() {
    unloadTexture(LIVES_DISPLAY);
}

} // namespace pwk
