// A native text input on the classic layer: draws the editor at its viewport (the view itself
// stays at the stage's origin, so that viewport pixels are the view's own) and hands it the
// stage's presses, keys, typed text and focus, keeping the stage's focus and the editor's as one.
#pragma once

#include "runtime/classic/DisplayObject.h"
#include "runtime/native/NativeTextInput.h"

#include <memory>

namespace rt {

class TextInputView : public classic::DisplayObject {
public:
    // Throws std::logic_error for a null editor. The editor should not take the platform's input
    // itself meanwhile (a DesktopTextInput made without watching events).
    explicit TextInputView(std::shared_ptr<NativeTextInput> editor);
    ~TextInputView() override;

    const std::shared_ptr<NativeTextInput>& editor() const { return editor_; }

    Rectangle contentBounds() const override { return editor_->viewPort(); }

protected:
    void draw(cairo_t* cr) const override;
    bool hitsContent(double x, double y) const override { return editor_->viewPort().contains(x, y); }
    void onStageChanged(classic::Stage* previous, classic::Stage* now) override;

private:
    std::shared_ptr<NativeTextInput> editor_;
    SlotId repaint_ = 0;
    SlotId focus_ = 0;
};

} // namespace rt
