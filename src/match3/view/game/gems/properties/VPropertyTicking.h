// The countdown of a ticking gem over its view: the label follows the property's lives through
// its signal, from the set-up until the view is disposed, with no animation of the change. The
// look (background and label) is the subclass's.
#pragma once

#include "match3/view/game/gems/properties/VProperty.h"
#include "runtime/signal/Signal.h"

#include <functional>

namespace rt {
class DisplayObject;
}
namespace orvane {
class Text;
}

namespace match3 {

class CGameRun;
class PropertyTicking;

class VPropertyTicking : public VProperty {
public:
    using VProperty::VProperty;
    ~VPropertyTicking() override;

    std::shared_ptr<PropertyTicking> property;
    std::shared_ptr<orvane::Text> label;

    using VProperty::setup;
    void setup(const std::shared_ptr<Property>& property) override;
    void cleanup() override;

    // What the gem view-controller registers for the ticking property: a view of class V, set up.
    template <class V>
    static std::function<std::shared_ptr<rt::DisplayObject>(CGameRun&, const std::shared_ptr<Property>&)> maker() {
        return [](CGameRun& run, const std::shared_ptr<Property>& p) -> std::shared_ptr<rt::DisplayObject> {
            auto view = std::make_shared<V>(run);
            view->setup(p);
            return view;
        };
    }

protected:
    void keep(const std::shared_ptr<Property>& p) override;
    virtual void updateLabel();
    // The theme's text, or a plain one without a theme.
    std::shared_ptr<orvane::Text> createText() const;

private:
    void unsubscribe();
    rt::SlotId slot_ = 0;
    bool subscribed_ = false;
};

} // namespace match3
