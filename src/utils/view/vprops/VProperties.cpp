/*
 * Builds a panel of prop views for a group, with a background quad and an optional heading. setup
 * has makerFor choose a view for each prop that shows one, fills vprops and follows the group's
 * signals. Those signals run refresh, which updates only the heading and background, since each
 * view follows its own prop. layout runs from setW, wraps the views into rows and sets the panel's
 * height from the result.
 */
#include "utils/view/vprops/VProperties.h"

#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "runtime/display/Quad.h"
#include "utils/model/props/PropArray.h"
#include "utils/model/props/PropButtonSave.h"
#include "utils/model/props/PropLabel.h"
#include "utils/model/props/PropText.h"
#include "utils/model/props/Properties.h"
#include "utils/view/vprops/VPropArray.h"
#include "utils/view/vprops/VPropButtonSave.h"
#include "utils/view/vprops/VPropLabel.h"
#include "utils/view/vprops/VPropSelect.h"
#include "utils/view/vprops/VPropText.h"
#include "utils/view/vprops/VPropTextArea.h"

#include <algorithm>

namespace utils {

namespace {

// Gives each view type the same Maker signature; a filter declines a prop by returning an empty
// Maker.
template <class T> VProperties::Maker makerOf() {
    return [](orvane::MiniGame* game, const std::shared_ptr<orvane::MiniGameTheme>& theme) -> std::shared_ptr<VProp> {
        return VProp::make<T>(game, theme);
    };
}

} // namespace

// The order matters because makerFor takes the first match: a prop with a select becomes a choice
// list even if it is also a text or an array.
std::vector<VProperties::Filter> VProperties::defaultFilters() {
    return {
        [](const Prop& p) { return p.hasSelect() ? makerOf<VPropSelect>() : Maker(); },
        [](const Prop& p) {
            // Asked before PropButton, so a save button keeps its progress display even where it
            // also counts as a PropButton.
            if (dynamic_cast<const PropButtonSave*>(&p))
                return makerOf<VPropButtonSave>();
            return dynamic_cast<const PropButton*>(&p) ? makerOf<VPropButton>() : Maker();
        },
        [](const Prop& p) {
            const auto* text = dynamic_cast<const PropText*>(&p);
            return text && text->isTextArea ? makerOf<VPropTextArea>() : Maker();
        },
        [](const Prop& p) { return dynamic_cast<const PropLabel*>(&p) ? makerOf<VPropLabel>() : Maker(); },
        [](const Prop& p) { return dynamic_cast<const PropArray*>(&p) ? makerOf<VPropArray>() : Maker(); },
    };
}

// Read anew at each makerFor call, so a change to the list affects only views made afterwards.
std::vector<VProperties::Filter> VProperties::DISPLAY_FILTERS = VProperties::defaultFilters();

VProperties::Maker VProperties::makerFor(const Prop& prop) {
    for (const Filter& filter : DISPLAY_FILTERS)
        if (Maker maker = filter(prop))
            return maker;
    // The fallback when every filter declines: a plain text field.
    return makerOf<VPropText>();
}

// game_ is dereferenced when no theme is given, so it may be null only together with a theme.
VProperties::VProperties(orvane::MiniGame* game_, std::shared_ptr<orvane::MiniGameTheme> theme_)
    : game(game_),
      theme(theme_ ? std::move(theme_) : std::dynamic_pointer_cast<orvane::MiniGameTheme>(game_->theme())) {
    spacing.setPadding(10);
    spacing.gap = 10;
    // Added first, so that the heading and views are drawn over it; it stays 1 by 1 until a size
    // is set.
    vbg = addChild(std::make_shared<rt::Quad>(1, 1, 0xFFFFFF));
    vbg->setVisible(false);
}

VProperties::~VProperties() {
    // The group can outlive the panel, and its slots capture this.
    if (properties) {
        properties->signalSet.remove(setSlot_);
        properties->signalInput.remove(inputSlot_);
    }
}

void VProperties::setup(const std::shared_ptr<Properties>& group) {
    // Must come before properties is replaced, as it removes the slots from the old group.
    cleanup();
    properties = group;
    refresh();
    for (const auto& prop : properties->props) {
        // Such a prop takes no place in the layout, and getVProp gives null for it.
        if (!prop->hasView)
            continue;
        std::shared_ptr<VProp> view = makerFor(*prop)(game, theme);
        view->setup(prop);
        addChild(view);
        vprops.push_back(view);
    }
    setSlot_ = properties->signalSet.add([this] { refresh(); });
    inputSlot_ = properties->signalInput.add([this] { refresh(); });
}

void VProperties::refresh() {
    if (!properties)
        return;
    if (!properties->name.empty()) {
        if (!vname) {
            auto settings = theme->textSettingsDefault ? theme->textSettingsDefault->cloneSettings()
                                                       : std::make_shared<orvane::TextSettings>();
            settings->setSize(HEADING_SIZE);
            settings->height = HEADING_HEIGHT;
            settings->setHorizontalAlign("left");
            vname = theme->createText(settings);
            vname->setHeight(HEADING_HEIGHT);
            // Above the background, below the views.
            addChildAt(vname, getChildIndex(vbg.get()) + 1);
        }
        vname->setText(properties->name);
    } else if (vname) {
        removeChild(vname.get());
        vname->dispose();
        vname.reset();
    }
    if (properties->color != 0) {
        vbg->setColor(properties->color);
        vbg->setVisible(true);
    } else {
        vbg->setVisible(false);
    }
}

std::shared_ptr<VProp> VProperties::getVProp(const Prop& prop) const {
    for (const auto& view : vprops)
        if (view->prop.get() == &prop)
            return view;
    return nullptr;
}

void VProperties::cleanup() {
    if (properties) {
        properties->signalSet.remove(setSlot_);
        properties->signalInput.remove(inputSlot_);
    }
    setSlot_ = inputSlot_ = 0;
    for (const auto& view : vprops) {
        removeChild(view.get());
        view->dispose();
    }
    vprops.clear();
}

void VProperties::setW(double value) {
    Container::setW(value);
    layout();
}

void VProperties::setH(double value) {
    Container::setH(value);
    // Must not call layout, which itself ends in setH and would recurse without end.
    vbg->readjustSize(std::max(1.0, w()), std::max(1.0, value));
}

void VProperties::layout() {
    const double width = w();
    const double inner = width - spacing.paddingH();
    vbg->readjustSize(std::max(1.0, width), std::max(1.0, h() > 0 ? h() : 1.0));
    double top = spacing.paddingT;
    if (vname) {
        vname->setPosition(spacing.paddingL, spacing.paddingT);
        vname->setWidth(std::max(0.0, inner));
        top += HEADING_HEIGHT;
    }
    double x = spacing.paddingL;
    double y = top;
    double rowHeight = 0;
    double lowest = top;
    for (const auto& view : vprops) {
        // setup gave each view in vprops its prop, so the dereference holds until cleanup empties
        // the list.
        const Prop& prop = *view->prop;
        if (view->newLine) {
            y += rowHeight;
            view->setPosition(spacing.paddingL, y);
            view->resize(inner, prop.height);
            lowest = y + prop.height + spacing.gap;
            y = lowest;
            x = spacing.paddingL;
            rowHeight = 0;
            continue;
        }
        // A row with no height yet takes its view whatever the width, so a view wider than the
        // panel does not leave an empty row. With inner at 280 and padding and gap at 10, views
        // 120 wide stand at 10 and 140; the third would end at 390 and wraps.
        if (x + prop.width > inner && rowHeight > 0) {
            x = spacing.paddingL;
            y += rowHeight + spacing.gap;
            rowHeight = 0;
        }
        view->setPosition(x, y);
        view->resize(prop.width, prop.height);
        x += prop.width + spacing.gap;
        rowHeight = std::max(rowHeight, static_cast<double>(prop.height));
        // y stays at the top of the row, so the bottom edge has to be tracked apart from it, by
        // the tallest view so far.
        lowest = std::max(lowest, y + prop.height);
    }
    // The content decides the height, replacing one set from outside.
    setH(lowest + spacing.paddingB);
}

void VProperties::dispose() {
    cleanup();
    properties.reset();
    Container::dispose();
}

} // namespace utils
