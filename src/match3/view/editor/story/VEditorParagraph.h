// The Paragraph tab: the paragraph's sheet above the list of its step sheets. A right-click on a
// step sheet toggles its selection (red); the next tap anywhere clears it. On key release ctrl+C
// puts the selected steps aside, ctrl+V pastes clones of them, the arrows move and Delete deletes
// the selected steps.
#pragma once

#include "match3/view/ui/VContainer.h"
#include "runtime/display/Point.h"
#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>
#include <vector>

namespace editorstory {
class ParagraphEditor;
}
namespace orvane {
class FiniteList;
class KeyboardListener;
class NextTap;
class TouchListener;
} // namespace orvane
namespace utils {
class Properties;
class VProperties;
} // namespace utils

namespace match3 {

class VEditorParagraph : public VContainer {
public:
    static constexpr unsigned KEY_C = 67;
    static constexpr unsigned KEY_V = 86;
    static constexpr unsigned KEY_UP = 38;
    static constexpr unsigned KEY_DOWN = 40;
    static constexpr unsigned KEY_DELETE = 46;
    static constexpr std::uint32_t SELECTED = 0xFF0000;

    explicit VEditorParagraph(CMain* cmain);
    ~VEditorParagraph() override;

    std::shared_ptr<editorstory::ParagraphEditor> editor;
    std::shared_ptr<utils::VProperties> vprops;
    std::shared_ptr<orvane::FiniteList> vsteps;
    std::vector<std::shared_ptr<utils::VProperties>> vselectedItems;
    std::unique_ptr<orvane::KeyboardListener> kl;
    std::unique_ptr<orvane::TouchListener> tl;
    std::unique_ptr<orvane::NextTap> nt;
    // Whether the step keys act now; always when unset. The host limits them to the Paragraph tab.
    std::function<bool()> keysActive;

    void setup(const std::shared_ptr<editorstory::ParagraphEditor>& shown);
    using VContainer::setup;
    void cleanup() override;
    void resize(double width, double height) override;
    // The focus into the last step sheet's text when it is a dialogue line.
    void focusLastDialogue();

    // The step sheets' views, in list order.
    const std::vector<std::shared_ptr<utils::VProperties>>& stepViews() const { return stepViews_; }
    // A right-click at the stage point.
    void onRightClick(const rt::Point& stagePoint);
    // A key release; true when it is one of the list's keys and they act now (it then goes to
    // no listener added after this view's).
    bool onKeyUp(unsigned key);
    void toggle(const std::shared_ptr<utils::VProperties>& view);
    void clearSelection();

private:
    void place(const std::shared_ptr<utils::Properties>& sheet);
    void removeView(const std::shared_ptr<utils::Properties>& sheet);
    std::shared_ptr<utils::VProperties> viewOf(const utils::Properties& sheet) const;
    bool textFieldFocused() const;

    std::vector<std::shared_ptr<utils::VProperties>> stepViews_;
    rt::SlotId addedSlot_ = 0;
    rt::SlotId rawSlot_ = 0;
    rt::SlotId movedSlot_ = 0;
    rt::SlotId removedSlot_ = 0;
};

} // namespace match3
