/*
 * Joins an editor to the stage through two sets of callbacks, both made in the constructor. The
 * editor's repaint and focus signals invalidate the view or move the stage's focus, while mouse,
 * key, text and focus events that reach the view are passed on to the editor. Mouse points, bounds
 * and hit tests share the viewport's coordinates, so nothing is converted on the way.
 */
#include "runtime/native/TextInputView.h"

#include "runtime/classic/FocusEvent.h"
#include "runtime/classic/MouseEvent.h"
#include "runtime/classic/Stage.h"
#include "runtime/classic/TextEvent.h"

#include <cairo.h>

#include <stdexcept>

namespace rt {

TextInputView::TextInputView(std::shared_ptr<NativeTextInput> editor) : editor_(std::move(editor)) {
    // Checked before the first use below. A throw here also means the destructor never runs with a
    // null editor.
    if (!editor_)
        throw std::logic_error("TextInputView: the editor is null");
    repaint_ = editor_->onRepaint.add([this] { invalidate(); });
    focus_ = editor_->onFocusChange.add([this](bool focused) {
        classic::Stage* s = stage();
        // The editor may change focus while the view is on no stage; there is then no stage focus
        // to match.
        if (!s)
            return;
        // Focus lost clears the stage's focus only while this view holds it, so an object that has
        // just taken it keeps it.
        if (focused)
            s->setFocus(this);
        else if (s->focus() == this)
            s->setFocus(nullptr);
    });

    addEventListener(classic::MouseEvent::MOUSE_DOWN, [this](Event& e) {
        auto& mouse = static_cast<classic::MouseEvent&>(e);
        const Point p = mouse.local();
        // A press the editor does not take goes on to the view's ancestors.
        if (editor_->mouseDown(p.x, p.y, mouse.shiftKey()))
            e.stopPropagation();
    });
    addEventListener(classic::MouseEvent::MOUSE_MOVE, [this](Event& e) {
        const Point p = static_cast<classic::MouseEvent&>(e).local();
        editor_->mouseMove(p.x, p.y);
    });
    addEventListener(classic::MouseEvent::MOUSE_UP, [this](Event& e) {
        const Point p = static_cast<classic::MouseEvent&>(e).local();
        editor_->mouseUp(p.x, p.y);
        e.stopPropagation();
    });
    addEventListener(KeyboardEvent::KEY_DOWN, [this](Event& e) {
        auto& key = static_cast<KeyboardEvent&>(e);
        editor_->keyDown(key.keyCode(), key.shiftKey(), key.ctrlKey(), key.altKey());
    });
    addEventListener(KeyboardEvent::KEY_UP, [this](Event& e) {
        auto& key = static_cast<KeyboardEvent&>(e);
        editor_->keyUp(key.keyCode(), key.charCode(), key.shiftKey(), key.ctrlKey(), key.altKey());
    });
    addEventListener(classic::TextEvent::TEXT_INPUT,
                     [this](Event& e) { editor_->textInput(static_cast<classic::TextEvent&>(e).text()); });
    addEventListener(classic::FocusEvent::FOCUS_IN, [this](Event& e) {
        if (e.target() == this)
            editor_->assignFocus();
    });
    addEventListener(classic::FocusEvent::FOCUS_OUT, [this](Event& e) {
        if (e.target() == this)
            editor_->loseFocus();
    });
}

TextInputView::~TextInputView() {
    // The slots capture this, and the shared editor can outlive the view.
    editor_->onRepaint.remove(repaint_);
    editor_->onFocusChange.remove(focus_);
}

void TextInputView::draw(cairo_t* cr) const {
    const Rectangle& box = editor_->viewPort();
    // Save and restore keep the shift to the viewport's corner from reaching whatever is drawn
    // next.
    cairo_save(cr);
    cairo_translate(cr, box.x, box.y);
    editor_->paint(cr);
    cairo_restore(cr);
}

void TextInputView::onStageChanged(classic::Stage* previous, classic::Stage* now) {
    // Taken off the stage, the editor drops its focus without reporting it lost.
    if (previous && !now)
        editor_->dropFocus();
    // A direct move between two stages skips the branch above and keeps the editor's focus.
    DisplayObject::onStageChanged(previous, now);
}

} // namespace rt
