// The strategy that puts a native editor over an input field while it has the focus. The desktop
// has one editor, the runtime's native text input, on which every strategy runs: the editor's font
// size follows the field's scale and it sits 4 pixels above the computed top.
#pragma once

#include "runtime/loop/Loop.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace rt {
class NativeTextInput;
class TextFormat;
class TextInputView;
namespace classic {
class DisplayObjectContainer;
}
} // namespace rt

namespace orvane {

class TextFieldRenderer {
public:
    using EditorFactory = std::function<std::shared_ptr<rt::NativeTextInput>(bool multiline)>;

    // Makes the editor of every new strategy; tests put their double here. Default: the desktop's.
    static EditorFactory editorFactory;

    TextFieldRenderer() = default;
    virtual ~TextFieldRenderer();
    TextFieldRenderer(const TextFieldRenderer&) = delete;
    TextFieldRenderer& operator=(const TextFieldRenderer&) = delete;

    // Editable, styled from the format; kept in instance.
    virtual std::shared_ptr<rt::NativeTextInput> create(const rt::TextFormat& format, bool multiline);
    // Whole pixels of the overlay.
    virtual void viewport(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height);
    // 100 ms later: the focus, with the caret after the last character.
    virtual void focus();
    virtual void add(rt::classic::DisplayObjectContainer& parent);
    virtual void remove();
    virtual bool isAdded() const;
    virtual bool embedFonts() const { return embedFonts_; }
    virtual void setEmbedFonts(bool on) { embedFonts_ = on; }
    virtual std::uint32_t maxChars() const;
    virtual void setMaxChars(std::uint32_t n);

    std::shared_ptr<rt::NativeTextInput> instance;
    // The editor's size in the field's own units.
    std::uint32_t width = 0;
    std::uint32_t height = 0;

protected:
    void cancelFocus();

    // The format's size, the base of scaling.
    std::uint32_t fontSize = 0;
    bool embedFonts_ = false;
    std::shared_ptr<rt::TextInputView> view_;
    rt::TimerId focusTimer_ = 0;
};

} // namespace orvane
