/*
 * Checks how an SDL-backed text editor takes its input: from events pushed on SDL's queue, which
 * the fixture's editor watches, or from events handed to it through handleEvent. Only SDL's event
 * subsystem is started; the events are built by hand and the tests create no window. Pushed events
 * act at once, without polling, and text counts only between assignFocus and the loss of focus.
 */
#include "runtime/native/DesktopTextInput.h"

#include "runtime/native/Clipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class DesktopTextInputEvents : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    DesktopTextInputEvents() : input(false, true) {
        input.setFontFamily("DejaVu Sans");
        input.setViewPort(0, 0, 200, 30);
        input.onKeyUp.add([this](const rt::KeyboardEvent& e) { keys.push_back(e.keyCode()); });
        input.onFocusOut.add([this] { ++focusOuts; });
    }
    // Watching does not take an event off the queue and nothing here polls it, so the leftovers
    // are dropped before the next test.
    ~DesktopTextInputEvents() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    static SDL_Event text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // Copied by bytes and cut at the array's size less one, so a long text could end inside a
        // UTF-8 character; keep the strings short.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    }

    rt::DesktopTextInput input;
    std::vector<unsigned> keys;
    int focusOuts = 0;
};

} // namespace

TEST_F(DesktopTextInputEvents, TakesSdlEventsOnlyWhileFocused) {
    SDL_Event e = text("no");
    SDL_PushEvent(&e);
    EXPECT_EQ(input.text(), "");

    input.assignFocus();
    e = text("\xC3\xA9t\xC3\xA9");
    SDL_PushEvent(&e);
    EXPECT_EQ(input.text(), "\xC3\xA9t\xC3\xA9");
    e = key(SDL_KEYDOWN, SDLK_BACKSPACE);
    SDL_PushEvent(&e);
    e = key(SDL_KEYUP, SDLK_RETURN);
    SDL_PushEvent(&e);
    // The text was five bytes for three letters; Backspace took both bytes of the last é.
    EXPECT_EQ(input.text(), "\xC3\xA9t");
    // Only the Return release is logged: Backspace was sent as a key-down without a key-up.
    EXPECT_EQ(keys, std::vector<unsigned>{13});

    // Shift with the arrows selects; ctrl with A selects all.
    input.handleEvent(key(SDL_KEYDOWN, SDLK_LEFT, KMOD_LSHIFT));
    EXPECT_EQ(input.selectedText(), "t");
    input.handleEvent(key(SDL_KEYDOWN, SDLK_a, KMOD_LCTRL));
    EXPECT_EQ(input.selectedText(), "\xC3\xA9t");

    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    EXPECT_FALSE(input.hasFocus());
    EXPECT_EQ(focusOuts, 1);
    e = text("late");
    SDL_PushEvent(&e);
    EXPECT_EQ(input.text(), "\xC3\xA9t");
}

TEST_F(DesktopTextInputEvents, WithoutWatchingOnlyHandedEventsCount) {
    rt::DesktopTextInput quiet;
    quiet.setViewPort(0, 0, 200, 30);
    quiet.assignFocus();
    SDL_Event e = text("pushed");
    // The fixture's editor watches this push too, but it has no focus.
    SDL_PushEvent(&e);
    EXPECT_EQ(quiet.text(), "");
    EXPECT_TRUE(quiet.handleEvent(text("handed")));
    EXPECT_EQ(quiet.text(), "handed");
}

TEST_F(DesktopTextInputEvents, CopyAndPasteUseTheSharedClipboard) {
    auto clipboard = std::make_shared<rt::Clipboard>();
    rt::Clipboard::setShared(clipboard);
    clipboard->setText("from elsewhere");
    input.assignFocus();
    input.handleEvent(key(SDL_KEYDOWN, SDLK_v, KMOD_LCTRL));
    EXPECT_EQ(input.text(), "from elsewhere");
    input.selectRange(0, 4);
    input.handleEvent(key(SDL_KEYDOWN, SDLK_x, KMOD_RCTRL));
    EXPECT_EQ(clipboard->text(), "from");
    EXPECT_EQ(input.text(), " elsewhere");
    // Later tests must not inherit this clipboard.
    rt::Clipboard::setShared(nullptr);
}
