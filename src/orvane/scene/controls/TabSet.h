// A row or column of buttons with one or no selected tab; optionally the tabs share the set's
// width or height equally.
#pragma once

#include "orvane/scene/containers/Container.h"
#include "orvane/scene/containers/Spacing.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace orvane {

class Button;

class TabSet : public Container {
public:
    // A negative gap counts as 0.
    explicit TabSet(bool horizontal = false, std::int32_t gap = 0, bool resizeTabs = false);

    // The tab's click handler is replaced by one that selects it.
    void addTab(const std::shared_ptr<Button>& tab);

    const std::vector<std::shared_ptr<Button>>& tabs() const { return tabs_; }
    int selectedIndex() const;
    // Out of range clears the selection; never signals.
    void setSelectedIndex(int i);
    const std::shared_ptr<Button>& selectedTab() const { return selected_; }
    bool horizontal() const { return horizontal_; }
    std::int32_t gap() const { return gap_; }

    void setW(double value) override;
    void setH(double value) override;

    // A tap selected a tab (also the one already selected).
    rt::Signal<> signalTabChanged;
    // Paddings used only when resizing tabs.
    Spacing spacing;
    bool resizeTabsH;
    bool resizeTabsV;

    // setup's table: the container's entries and this widget's own fields.
    static const SetterTable<TabSet>& setters();

protected:
    bool setProperty(std::string_view name, const Value& value) override;
    void selectTab(const std::shared_ptr<Button>& tab, bool dispatch = true);

private:
    bool horizontal_;
    std::int32_t gap_;
    std::vector<std::shared_ptr<Button>> tabs_;
    std::shared_ptr<Button> selected_;
};

} // namespace orvane
