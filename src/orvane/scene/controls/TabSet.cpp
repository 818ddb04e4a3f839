#include "orvane/scene/controls/TabSet.h"

#include "orvane/scene/controls/Button.h"
#include "orvane/scene/layouts/LayoutHorizontal.h"
#include "orvane/scene/layouts/LayoutVertical.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

// A share or a size that came out negative counts as 0.
double wholeShare(double v) {
    return std::max(0.0, std::trunc(v));
}

} // namespace

TabSet::TabSet(bool horizontal, std::int32_t gap, bool resizeTabs)
    : resizeTabsH(resizeTabs), resizeTabsV(resizeTabs), horizontal_(horizontal), gap_(std::max(0, gap)) {
    if (horizontal)
        layout = std::make_shared<LayoutHorizontal>(this, gap_);
    else
        layout = std::make_shared<LayoutVertical>(this, gap_);
}

void TabSet::addTab(const std::shared_ptr<Button>& tab) {
    if (!tab)
        return;
    std::weak_ptr<Button> weak = tab;
    tab->click = [this, weak] {
        if (auto t = weak.lock())
            selectTab(t, true);
    };
    addChild(tab);
    tabs_.push_back(tab);
    layout->update(!resizeTabsH && !resizeTabsV);
}

int TabSet::selectedIndex() const {
    const auto it = std::find(tabs_.begin(), tabs_.end(), selected_);
    return selected_ && it != tabs_.end() ? static_cast<int>(it - tabs_.begin()) : -1;
}

void TabSet::setSelectedIndex(int i) {
    if (i >= 0 && i < static_cast<int>(tabs_.size()))
        selectTab(tabs_[static_cast<std::size_t>(i)], false);
    else
        selectTab(nullptr, false);
}

void TabSet::selectTab(const std::shared_ptr<Button>& tab, bool dispatch) {
    if (selected_)
        selected_->setSelected(false);
    selected_ = tab;
    if (selected_)
        selected_->setSelected(true);
    if (dispatch)
        signalTabChanged.dispatch();
}

void TabSet::setW(double value) {
    Container::setW(value);
    if (!resizeTabsH || tabs_.empty())
        return;
    if (horizontal_) {
        const double n = static_cast<double>(tabs_.size());
        const double available = std::trunc(w() - (spacing.paddingL + spacing.paddingR));
        const double share = wholeShare((available - n * gap_) / n);
        for (auto& t : tabs_)
            t->setW(share);
        layout->update();
    } else {
        for (auto& t : tabs_)
            t->setW(w());
    }
}

void TabSet::setH(double value) {
    Container::setH(value);
    if (!resizeTabsV || tabs_.empty())
        return;
    if (!horizontal_) {
        const double n = static_cast<double>(tabs_.size());
        const double share = wholeShare((h() - n * gap_) / n);
        for (auto& t : tabs_)
            t->setH(share);
        layout->update();
    } else {
        const double height = wholeShare(h() - (spacing.paddingT + spacing.paddingB));
        for (auto& t : tabs_) {
            t->setY(spacing.paddingT);
            t->setH(height);
        }
    }
}

const SetterTable<TabSet>& TabSet::setters() {
    static const SetterTable<TabSet> table = [] {
        SetterTable<TabSet> t(Container::setters());
        t.field("resizeTabsH", &TabSet::resizeTabsH)
            .field("resizeTabsV", &TabSet::resizeTabsV)
            .writer("selectedIndex", &TabSet::setSelectedIndex);
        t.add("spacing", [](TabSet& s, const Value& v) { s.spacing.setup(v); });
        return t;
    }();
    return table;
}

bool TabSet::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

} // namespace orvane
