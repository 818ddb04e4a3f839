// The variable-height list anchored at the bottom, as a chat is: the last item ends at the bottom
// of the content, older ones stack upward, the view starts at the end, and an appended item pushes
// the others up. A list shorter than the viewport rests at its top once measured, and stays there
// as rows come, go and get measured.
#pragma once

#include "orvane/scene/containers/InfiniteDynamicList.h"

namespace orvane {

class InfiniteDynamicListInverted : public InfiniteDynamicList {
public:
    explicit InfiniteDynamicListInverted(PoolFactory objectPoolFactory, std::uint32_t itemSpacing = 0);

    // A total already measured stays current: the new item's height is added once it is measured.
    void addItem(Value value) override;
    // Every change of height moves the view to the bottom of the content, without a viewport update.
    void setH(double value) override;
    // Measures, on the way, the items from the last one down to this one.
    std::int64_t getItemY(std::uint32_t index) const override;
    // After a change of the total, also brings a content left outside the new bounds back into
    // them, unless a finger holds it, and displays the range for where it then is.
    void updateDisplayed() override;

protected:
    void reset() override;
    void setContentRealHeight() override;
    double inBoundsYImpl(double v) const override;
    void setIndexes(const Value& sequence) override;
    std::uint32_t anchorIndex() const override { return 0; }
    // Also notes that the bounds moved, for the next range update.
    void updateScrollTween() override;
    // The content's bottom edge on the viewport's bottom edge; the viewport rectangle follows.
    void initViewport();

private:
    // A total was stored since the last range update.
    bool boundsMoved_ = false;
};

} // namespace orvane
