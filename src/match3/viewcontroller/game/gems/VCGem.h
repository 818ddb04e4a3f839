// The gem view-controller of a board run, the only maker and recycler of gem views. It chooses a
// skin for each gem (a class filter on the exact class of the gem's type, then the function
// filters in the order they came, then the plain view), makes the views of gem properties, and
// is the facade through which the rules engine asks for gem animations and waits on them.
#pragma once

#include "match3/controller/game/seams/IVCGem.h"
#include "match3/viewcontroller/game/VCGameController.h"
#include "orvane/utils/ObjectPool.h"
#include "runtime/random/Random.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace rt {
class Timeline;
}

namespace match3 {

class Gem;
class Property;
class PropertyPower;
class VGem;
class VGrid;

// A skin class: its identity and how to construct one.
struct VGemClass {
    std::type_index id = std::type_index(typeid(void));
    std::function<std::shared_ptr<VGem>()> make;

    template <class V> static VGemClass of() {
        return {std::type_index(typeid(V)), [] { return std::shared_ptr<VGem>(std::make_shared<V>()); }};
    }
    explicit operator bool() const { return static_cast<bool>(make); }
};

class VCGem : public VCGameController<IVCGem> {
public:
    using FunctionFilter = std::function<VGemClass(const Gem&)>;
    // Makes the view of a property, set up with it; the view may keep the property.
    using PropertyView = std::function<std::shared_ptr<rt::DisplayObject>(CGameRun&, const std::shared_ptr<Property>&)>;

    explicit VCGem(CGameRun& crun);
    ~VCGem() override;

    std::unordered_map<std::type_index, std::shared_ptr<orvane::ObjectPool<VGem>>> pools;
    std::unordered_map<std::type_index, VGemClass> filterByClass;
    std::vector<FunctionFilter> filterByFunction;
    std::unordered_map<std::type_index, PropertyView> properties;
    // The views' own randomness (shuffle delays, skins' choices), apart from the rules' stream
    // so that a seed replays the same with or without views.
    rt::Random viewRandom;
    // The board view whose gem views the plays look up; the board window registers itself.
    VGrid* vgrid = nullptr;

    void init() override;

    void registerClassFilter(std::type_index gclass, VGemClass vclass);
    template <class T, class V> void registerClassFilter() {
        registerClassFilter(std::type_index(typeid(T)), VGemClass::of<V>());
    }
    void unregisterClassFilter(std::type_index gclass);
    void registerFunctionFilter(FunctionFilter func);
    void registerPropertyView(std::type_index pclass, PropertyView make);

    virtual std::shared_ptr<VGem> createVGem(Gem& gem, bool isOnGrid = false, bool isAnimated = true);
    // Off the stage and disposed; nothing goes back to a pool.
    virtual void recycleVGem(const std::shared_ptr<VGem>& vgem);
    virtual std::shared_ptr<rt::DisplayObject> createVProperty(const std::shared_ptr<Property>& property);
    // The skin class a gem gets.
    VGemClass chooseClass(const Gem& gem) const;
    VGem* findVGemOnGrid(const Gem& gem) const;
    // The board view of a victim of the power (and of each cell of a big gem) ends its wait on it;
    // a victim whose board view has gone is skipped.
    void releaseVictim(const Gem& victim, const PropertyPower& power) const;
    // Every victim of the power (a fly's targets too) whose board view still waits on it, but the
    // view left out.
    void releaseWaiting(const PropertyPower& power, const VGem* except = nullptr) const;

    std::shared_ptr<rt::Animatable> playMoveAccepted(const std::vector<Cell*>& cells, const Trigger* trigger) override;
    std::shared_ptr<rt::Animatable> playMoveRejected(const std::vector<Cell*>& cells) override;
    virtual std::shared_ptr<rt::Timeline> playShuffleBefore(const std::vector<Gem*>& gems);
    virtual std::shared_ptr<rt::Timeline> playShuffleAfter(const std::vector<Gem*>& gems);
    void playHighlighted(const Move& move) override;
    void stopHighlighted(const Move& move) override;
    std::shared_ptr<rt::Animatable> playSpawn(Gem& gem) override;
    PlayResult playDamaged(Gem& gem) override;
    PlayResult playDeath(Gem& gem) override;
    rt::DisplayObject* getVGemOnGrid(const Gem& gem) override;

protected:
    virtual void addVProperty(VGem& vgem, const std::shared_ptr<Property>& property);
    orvane::ObjectPool<VGem>& getVGemPool(const Gem& gem);
    // A timeline started on the loop's juggler with every given play at time 0.
    static std::shared_ptr<rt::Timeline> together(const std::vector<std::shared_ptr<rt::Animatable>>& plays);
};

} // namespace match3
