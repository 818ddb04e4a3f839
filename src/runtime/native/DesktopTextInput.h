// The desktop's native text input: the editor with SDL's text input service, its IME rectangle and
// the shared clipboard. On the classic stage (TextInputView) the window delivers its input; alone,
// it can take SDL's events itself while focused (typed text, keys, the left mouse button, the
// window losing the focus).
#pragma once

#include "runtime/native/NativeTextInput.h"

union SDL_Event;

namespace rt {

class DesktopTextInput : public NativeTextInput {
public:
    explicit DesktopTextInput(bool multiline = false, bool watchEvents = false)
        : NativeTextInput(multiline), watchEvents_(watchEvents) {}
    ~DesktopTextInput() override;

    // One SDL event as the focused editor takes it (tests hand in synthetic ones); false when the
    // editor has no use for it.
    bool handleEvent(const SDL_Event& event);

protected:
    void startTextInput() override;
    void stopTextInput() override;
    void setImeRectangle(const Rectangle& stageRect) override;
    std::string clipboardText() override;
    void setClipboardText(const std::string& utf8) override;

private:
    static int watch(void* self, SDL_Event* event);

    bool watchEvents_;
    bool watching_ = false;
};

} // namespace rt
