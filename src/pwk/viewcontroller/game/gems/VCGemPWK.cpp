/*
 * Chooses the view class for the gems of a run in one of two ways. Types whose look depends on the
 * type alone are paired with a view in the constructor. Powerful, box and wrapper gems go through
 * static filters that read the gem's power, mortality or variant, and an empty VGemClass means the
 * filter makes no choice. Art lookup is a separate path: the static functions find the run's gem
 * view-controller, and its virtual functions ask the app's asset registry.
 */
#include "pwk/viewcontroller/game/gems/VCGemPWK.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/PropertyTicking.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerCross.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerFly.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerType.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerZone.h"
#include "match3/model/game/gems/types/TypeBox.h"
#include "match3/model/game/gems/types/TypeChest.h"
#include "match3/model/game/gems/types/TypeCollectible.h"
#include "match3/model/game/gems/types/TypeCreeper.h"
#include "match3/model/game/gems/types/TypeDroppable.h"
#include "match3/model/game/gems/types/TypeGenerator.h"
#include "match3/model/game/gems/types/TypeMultiCell.h"
#include "match3/model/game/gems/types/TypeNormal.h"
#include "match3/model/game/gems/types/TypePowerBlocker.h"
#include "match3/model/game/gems/types/TypePowerful.h"
#include "match3/model/game/gems/types/TypeSpreader.h"
#include "match3/model/game/gems/types/TypeWrapper.h"
#include "pwk/view/game/gems/VGemBox.h"
#include "pwk/view/game/gems/VGemBoxInvincible.h"
#include "pwk/view/game/gems/VGemBush.h"
#include "pwk/view/game/gems/VGemButterfly.h"
#include "pwk/view/game/gems/VGemChest.h"
#include "pwk/view/game/gems/VGemChocolatePot.h"
#include "pwk/view/game/gems/VGemCrate.h"
#include "pwk/view/game/gems/VGemCupcake.h"
#include "pwk/view/game/gems/VGemHoney.h"
#include "pwk/view/game/gems/VGemJelly.h"
#include "pwk/view/game/gems/VGemKnife.h"
#include "pwk/view/game/gems/VGemKnifeCross.h"
#include "pwk/view/game/gems/VGemNormal.h"
#include "pwk/view/game/gems/VGemNut.h"
#include "pwk/view/game/gems/VGemSnail.h"
#include "pwk/view/game/gems/VGemTeapot.h"
#include "pwk/view/game/gems/VGemTeapotCross.h"
#include "pwk/view/game/gems/VGemTeapotDouble.h"
#include "pwk/view/game/gems/VGemTupperware.h"
#include "pwk/view/game/gems/properties/VPropertyTickingStopWatch.h"

namespace pwk {

using match3::VGemClass;

VCGemPWK::VCGemPWK(match3::CGameRun& run) : VCGemMatch3(run) {
    registerClassFilter<match3::TypeNormal, VGemNormal>();
    registerClassFilter<match3::TypeCollectible, VGemNormal>();
    registerClassFilter<match3::TypeCreeper, VGemHoney>();
    registerClassFilter<match3::TypeDroppable, VGemSnail>();
    registerClassFilter<match3::TypePowerBlocker, VGemNut>();
    registerClassFilter<match3::TypeChest, VGemChest>();
    registerClassFilter<match3::TypeGenerator, VGemBush>();
    registerClassFilter<match3::TypeMultiCell, VGemCrate>();
    registerClassFilter<match3::TypeSpreader, VGemChocolatePot>();
    // The power, the lives and the variant decide for these.
    unregisterClassFilter(typeid(match3::TypePowerful));
    unregisterClassFilter(typeid(match3::TypeBox));
    unregisterClassFilter(typeid(match3::TypeWrapper));
    // The filters are not tied to a type when registered, so each one checks the gem's type itself
    // first and answers empty for a gem that is not its own.
    registerFunctionFilter(&VCGemPWK::filterPowerful);
    registerFunctionFilter(&VCGemPWK::filterBox);
    registerFunctionFilter(&VCGemPWK::filterWrapper);
    registerPropertyView(typeid(match3::PropertyTicking), match3::VPropertyTicking::maker<VPropertyTickingStopWatch>());
}

VGemClass VCGemPWK::filterPowerful(const match3::Gem& gem) {
    if (!dynamic_cast<const match3::TypePowerful*>(gem.type.get()) || !gem.power)
        return {};
    // The casts are tried in order and the first match wins, so a power class derived from one
    // tested earlier would take the earlier skin.
    const match3::PropertyPower* power = gem.power.get();
    if (dynamic_cast<const match3::PropertyPowerType*>(power))
        return VGemClass::of<VGemCupcake>();
    if (dynamic_cast<const match3::PropertyPowerLine*>(power))
        return VGemClass::of<VGemKnife>();
    // Zone powers split by reach: a radius of 2 still gives the single teapot, a radius of 3 the
    // double one.
    if (const auto* zone = dynamic_cast<const match3::PropertyPowerZone*>(power))
        return zone->radius <= 2 ? VGemClass::of<VGemTeapot>() : VGemClass::of<VGemTeapotDouble>();
    if (dynamic_cast<const match3::PropertyPowerFly*>(power))
        return VGemClass::of<VGemButterfly>();
    // A cross one row wide is shown as crossed knives; any other row count, such as 3, gives the
    // teapot cross.
    if (const auto* cross = dynamic_cast<const match3::PropertyPowerCross*>(power))
        return cross->rows == 1 ? VGemClass::of<VGemKnifeCross>() : VGemClass::of<VGemTeapotCross>();
    // A power of a class not tested above gets no skin from this filter.
    return {};
}

VGemClass VCGemPWK::filterBox(const match3::Gem& gem) {
    if (!dynamic_cast<const match3::TypeBox*>(gem.type.get()))
        return {};
    return gem.isMortal ? VGemClass::of<VGemBox>() : VGemClass::of<VGemBoxInvincible>();
}

VGemClass VCGemPWK::filterWrapper(const match3::Gem& gem) {
    if (!dynamic_cast<const match3::TypeWrapper*>(gem.type.get()))
        return {};
    const std::string& variant = gem.type->variant;
    // Only these two variants are picked out; any other variant text, an unexpected one included,
    // falls through to the tupperware.
    if (variant == match3::TypeWrapper::VARIANT_NEIGHBOUR || variant == match3::TypeWrapper::VARIANT_NEIGHBOUR_BLOCKER)
        return VGemClass::of<VGemJelly>();
    return VGemClass::of<VGemTupperware>();
}

namespace {

// Gives null when the run's cmain is null or is not a match3::CMain, because the cast yields null
// in both cases. The shared pointer is returned by value, so the registry stays alive while the
// caller looks something up in it.
std::shared_ptr<match3::CAssets> registryOf(const match3::CGameRun& run) {
    const auto* app = dynamic_cast<const match3::CMain*>(run.cmain);
    return app ? app->cassets : nullptr;
}

} // namespace

// Null comes back both for a run without a registry and for a name the registry cannot answer, so
// a caller cannot tell the two apart.
std::shared_ptr<rt::Texture> VCGemPWK::getGridTexture(const std::string& name) const {
    auto registry = registryOf(*crun);
    return registry ? registry->getGridTexture(name) : nullptr;
}

std::shared_ptr<const rt::SkeletonData> VCGemPWK::getGridSkeletal(const std::string& name) const {
    auto registry = registryOf(*crun);
    return registry ? registry->getGridSkeletal(name) : nullptr;
}

// The lookup goes through the virtual getGridTexture, so a subclass that overrides it also
// supplies the art for callers that hold nothing but the run. A run with no gem view-controller,
// or with one of another class, gives null.
std::shared_ptr<rt::Texture> VCGemPWK::gridTextureOf(const match3::CGameRun& run, const std::string& name) {
    const auto* gems = dynamic_cast<const VCGemPWK*>(run.vcgem.get());
    return gems ? gems->getGridTexture(name) : nullptr;
}

// Works as gridTextureOf does, through the virtual getGridSkeletal; a subclass lending its own art
// has to override both.
std::shared_ptr<const rt::SkeletonData> VCGemPWK::gridSkeletalOf(const match3::CGameRun& run, const std::string& name) {
    const auto* gems = dynamic_cast<const VCGemPWK*>(run.vcgem.get());
    return gems ? gems->getGridSkeletal(name) : nullptr;
}

} // namespace pwk
