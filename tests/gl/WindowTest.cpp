/*
 * Feeds hand-made SDL events to a window and checks what the scene's stage, the native stage and
 * the window report. The shared fixture attaches and starts the scene and records the touches of
 * each TOUCH event as one round. Touches wait for a frame to pass, while keys, native mouse
 * events, drops and resizes are heard during the call that causes them. Stage positions are window
 * positions times five, less any letterbox band; native mouse events keep window pixels. The size
 * tests at the end of the middle part need no scene.
 */
#include "GLTestSupport.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/ButtonBackgroundQuad.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/NativeDropEvent.h"
#include "runtime/display/NativeMouseEvent.h"
#include "runtime/display/ResizeEvent.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/display/TouchInput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using rt::TouchPhase;

namespace {

SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Only the key symbol and the modifiers are filled in, no scancode, so the codes the tests expect
// have to come from the symbol.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

} // namespace

// The window is a fifth of the design size, so a window point is five stage points.
class WindowInput : public gl_test::GLTest {
protected:
    // The defaulted comparison lets a test check whole rounds at once, with exact equality for the
    // coordinates too.
    struct Seen {
        int id;
        TouchPhase phase;
        double x, y;
        bool operator==(const Seen&) const = default;
    };
    // One entry for each TOUCH event, holding its touches in the event's own order. Tests that
    // index into it first assert its size.
    std::vector<std::vector<Seen>> rounds;

    void SetUp() override {
        window.attach(&scene);
        scene.start();
        stage.addEventListener(rt::Event::TOUCH, [this](rt::Event& e) {
            std::vector<Seen> round;
            for (const rt::Touch& t : e.as<rt::TouchEvent>().touches())
                round.push_back(Seen{t.id(), t.phase(), t.globalX(), t.globalY()});
            rounds.push_back(round);
        });
    }
    void frame() { loop.advance(1000.0 / 60); }
};

TEST_F(WindowInput, TheMouseIsTouchZeroInStagePoints) {
    // The factor of five holds for event positions only if the scene measures the window in the
    // same units, so this is settled first.
    ASSERT_EQ(scene.windowWidth(), window.pixelWidth());
    window.handleEvent(button(SDL_MOUSEBUTTONDOWN, 10, 20));
    window.handleEvent(button(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT)); // not a touch
    frame();
    window.handleEvent(motion(30, 40));
    frame();
    // The lift is one point below the last move, so the expected 205 (41 * 5) shows that an ended
    // touch carries its own position and not the previous one.
    window.handleEvent(button(SDL_MOUSEBUTTONUP, 30, 41));
    frame();
    window.handleEvent(motion(100, 100)); // hovering, not pressed
    frame();
    // One round for each frame. The right press shares the first frame with the left one and must
    // leave no trace in it.
    const std::vector<std::vector<Seen>> expected = {
        {{0, TouchPhase::began, 50, 100}},
        {{0, TouchPhase::moved, 150, 200}},
        {{0, TouchPhase::ended, 150, 205}},
        {{0, TouchPhase::hover, 500, 500}},
    };
    EXPECT_EQ(rounds, expected);
}

TEST_F(WindowInput, TheWindowShowsTheHandOverAnEnabledButtonOfTheScene) {
    auto b = stage.addChild(std::make_shared<orvane::Button>());
    b->addBackground(std::make_shared<orvane::ButtonBackgroundQuad>());
    b->resize(200, 200);
    b->setPosition(100, 100); // window points 20 to 60
    // Window point 40,40 is stage point 200,200, the middle of the button; 100,100 below is
    // 500,500, well outside it.
    window.handleEvent(motion(40, 40));
    frame();
    EXPECT_TRUE(window.handCursorShown());
    window.handleEvent(motion(100, 100));
    frame();
    EXPECT_FALSE(window.handCursorShown());
    b->setEnabled(false);
    // The pointer comes back from outside to a point within the button, so only the disabled state
    // can keep the hand away.
    window.handleEvent(motion(41, 40));
    frame();
    EXPECT_FALSE(window.handCursorShown());
}

TEST_F(WindowInput, CtrlHeldMirrorsASecondTouchThroughTheCentre) {
    window.handleEvent(key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL));
    // Point 8,16 is 40,80 on the stage. Mirrored through the centre of a 1080 by 1920 stage it
    // becomes 1080 - 40 = 1040 and 1920 - 80 = 1840.
    window.handleEvent(button(SDL_MOUSEBUTTONDOWN, 8, 16));
    frame();
    window.handleEvent(key(SDL_KEYUP, SDLK_LCTRL));
    frame();
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds[0], (std::vector<Seen>{{0, TouchPhase::began, 40, 80}, {1, TouchPhase::began, 1040, 1840}}));
    // Letting go of ctrl lifts the mirrored finger; the mouse stays down.
    EXPECT_EQ(rounds[1], (std::vector<Seen>{{0, TouchPhase::stationary, 40, 80}, {1, TouchPhase::ended, 1040, 1840}}));
}

TEST_F(WindowInput, KeysReachTheStageWithTheirCodes) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        unsigned keyCode, charCode;
        bool shift, ctrl, alt;
    };
    // Shift changes the character but not the key code: v is 86 both times, with 'v' or 'V'.
    // Arrows and function keys have character 0, and a key without a code still produces events,
    // with 0 for both.
    const std::vector<Case> cases = {
        {SDLK_v, KMOD_NONE, 86, 'v', false, false, false},     {SDLK_v, KMOD_LSHIFT, 86, 'V', true, false, false},
        {SDLK_5, KMOD_NONE, 53, '5', false, false, false},     {SDLK_RETURN, KMOD_NONE, 13, 13, false, false, false},
        {SDLK_LEFT, KMOD_NONE, 37, 0, false, false, false},    {SDLK_F1, KMOD_LALT, 112, 0, false, false, true},
        {SDLK_ESCAPE, KMOD_RCTRL, 27, 27, false, true, false}, {SDLK_VOLUMEUP, KMOD_NONE, 0, 0, false, false, false},
    };
    std::vector<std::string> types;
    const rt::KeyboardEvent* last = nullptr;
    // The case is found by counting: events 1 and 2 belong to case 0, event 3 gives (3 - 1) / 2 =
    // 1. This depends on exactly one down and one up for each case, in the order of the list.
    auto listen = [&](rt::Event& e) {
        types.push_back(e.type());
        last = &e.as<rt::KeyboardEvent>();
        const Case& c = cases[(types.size() - 1) / 2];
        EXPECT_EQ(last->keyCode(), c.keyCode) << c.sym;
        EXPECT_EQ(last->charCode(), c.charCode) << c.sym;
        EXPECT_EQ(last->shiftKey(), c.shift) << c.sym;
        EXPECT_EQ(last->ctrlKey(), c.ctrl) << c.sym;
        EXPECT_EQ(last->altKey(), c.alt) << c.sym;
    };
    stage.addEventListener(rt::KeyboardEvent::KEY_DOWN, listen);
    stage.addEventListener(rt::KeyboardEvent::KEY_UP, listen);
    for (const Case& c : cases) {
        window.handleEvent(key(SDL_KEYDOWN, c.sym, c.mod));
        window.handleEvent(key(SDL_KEYUP, c.sym, c.mod));
    }
    ASSERT_EQ(types.size(), cases.size() * 2);
    EXPECT_EQ(types[0], "keyDown");
    EXPECT_EQ(types[1], "keyUp");
}

TEST_F(WindowInput, TheEditorsKeysHaveTheirCodes) {
    // Letters use the code of their capital, so z is 90. The modifier keys have codes of their own
    // when they are pressed as keys.
    const std::vector<std::pair<SDL_Keycode, unsigned>> cases = {
        {SDLK_LEFT, 37}, {SDLK_UP, 38}, {SDLK_RIGHT, 39}, {SDLK_DOWN, 40},   {SDLK_DELETE, 46}, {SDLK_SPACE, 32},
        {SDLK_z, 90},    {SDLK_c, 67},  {SDLK_v, 86},     {SDLK_LSHIFT, 16}, {SDLK_RCTRL, 17},  {SDLK_LALT, 18}};
    std::vector<unsigned> codes;
    stage.addEventListener(rt::KeyboardEvent::KEY_DOWN,
                           [&](rt::Event& e) { codes.push_back(e.as<rt::KeyboardEvent>().keyCode()); });
    std::vector<unsigned> expected;
    // No key is released between the presses, so each new key must be heard while the earlier ones
    // are still down.
    for (const auto& [sym, code] : cases) {
        window.handleEvent(key(SDL_KEYDOWN, sym));
        expected.push_back(code);
    }
    EXPECT_EQ(codes, expected);
}

// The file lists of the drops the native stage hears, and one SDL drop event.
class WindowDrop : public WindowInput {
protected:
    // The listener shares ownership of the list, because it stays registered on the native stage
    // after the test body and its own pointer have ended.
    std::shared_ptr<std::vector<std::vector<std::string>>> followDrops() {
        auto drops = std::make_shared<std::vector<std::vector<std::string>>>();
        window.nativeStage()->addEventListener(rt::NativeDropEvent::DROP, [drops](rt::Event& e) {
            drops->push_back(static_cast<rt::NativeDropEvent&>(e).files());
        });
        return drops;
    }
    // SDL2 hands over a dropped file's name as a string from its own allocator, which the receiver
    // frees, so the name is copied with SDL_strdup and passed on with the event.
    static SDL_Event event(Uint32 type, const char* file = nullptr) {
        SDL_Event e{};
        e.type = type;
        e.drop.file = file ? SDL_strdup(file) : nullptr;
        return e;
    }
};

TEST_F(WindowDrop, TheFilesOfOneDropReachTheNativeStageAsOneEvent) {
    const auto drops = followDrops();
    window.handleEvent(event(SDL_DROPBEGIN));
    window.handleEvent(event(SDL_DROPFILE, "/home/me/tree.png"));
    window.handleEvent(event(SDL_DROPFILE, "/home/me/well.png"));
    // Files are gathered until the drop is complete; nothing may be announced before that.
    EXPECT_TRUE(drops->empty());
    window.handleEvent(event(SDL_DROPCOMPLETE));
    window.handleEvent(event(SDL_DROPBEGIN));
    window.handleEvent(event(SDL_DROPCOMPLETE)); // nothing dropped: no event
    ASSERT_EQ(drops->size(), 1u);
    EXPECT_EQ((*drops)[0], (std::vector<std::string>{"/home/me/tree.png", "/home/me/well.png"}));
}

// Before the display starts and during a reboot no scene is attached: a drop then has no stage
// to land on and is let go, and the next drop with a scene arrives whole.
TEST_F(WindowDrop, FilesDroppedWithoutASceneAreLetGo) {
    // The listener goes on the native stage before the scene is detached, so an empty list means
    // that the drop was let go, not that nobody listened.
    const auto drops = followDrops();
    window.attach(nullptr);
    window.handleEvent(event(SDL_DROPBEGIN));
    window.handleEvent(event(SDL_DROPFILE, "/home/me/tree.png"));
    window.handleEvent(event(SDL_DROPCOMPLETE));
    EXPECT_TRUE(drops->empty());
    window.attach(&scene);
    window.handleEvent(event(SDL_DROPBEGIN));
    window.handleEvent(event(SDL_DROPFILE, "/home/me/well.png"));
    window.handleEvent(event(SDL_DROPCOMPLETE));
    // One event with one file: nothing of the earlier drop was held back and added to this one.
    ASSERT_EQ(drops->size(), 1u);
    EXPECT_EQ((*drops)[0], (std::vector<std::string>{"/home/me/well.png"}));
}

// A drop lands where the pointer is in the window, wherever the window lies on the screen (this
// driver knows no desktop pointer: the window's own is the point).
TEST_F(WindowInput, ADropLandsAtThePointerInTheWindow) {
    ASSERT_EQ(window.videoDriver(), "offscreen");
    std::vector<std::pair<double, double>> points;
    window.nativeStage()->addEventListener(rt::NativeDropEvent::DROP, [&](rt::Event& e) {
        const auto& drop = static_cast<rt::NativeDropEvent&>(e);
        points.emplace_back(drop.stageX(), drop.stageY());
    });
    // Away from the corner, a mix-up of screen and window positions would show: adding 70,40 to
    // the pointer would give 410,350 on the stage instead of 60,150.
    SDL_SetWindowPosition(window.handle(), 70, 40);
    int left = 0, top = 0;
    SDL_GetWindowPosition(window.handle(), &left, &top);
    ASSERT_EQ(std::pair(left, top), std::pair(70, 40)) << "the window lies away from the screen's corner";
    // An SDL2 drop event carries no position, so the pointer has to be placed before the drop
    // begins.
    SDL_WarpMouseInWindow(window.handle(), 12, 30);
    SDL_Event e{};
    e.type = SDL_DROPBEGIN;
    window.handleEvent(e);
    e.type = SDL_DROPFILE;
    e.drop.file = SDL_strdup("/home/me/tree.png");
    window.handleEvent(e);
    e.type = SDL_DROPCOMPLETE;
    // The same event object is used again, and its string went with the previous call, so the
    // pointer is cleared before the next one.
    e.drop.file = nullptr;
    window.handleEvent(e);
    ASSERT_EQ(points.size(), 1u);
    // 12 * 5 and 30 * 5: unlike the native mouse events, the drop reports stage points.
    EXPECT_DOUBLE_EQ(points[0].first, 60);
    EXPECT_DOUBLE_EQ(points[0].second, 150);
}

TEST(WindowSize, AWindowLargerThanTheScreenShrinksToItKeepingItsProportions) {
    struct Case {
        int width, height, areaWidth, areaHeight;
        rt::Window::Size fitted;
    };
    // The tighter side sets the scale and fractions are cut off: 1280 / 1620 turns a height of 960
    // into 758.5, hence 758. In the third case the height decides: 800 / 960 turns 540 into 450. A
    // size that fits is not enlarged.
    const std::vector<Case> cases = {
        {1620, 960, 1280, 1024, {1280, 758}},                                       // the editor on a screen 1280 wide
        {540, 960, 1920, 1050, {540, 960}},                                         // fits: unchanged
        {540, 960, 1920, 800, {450, 800}},                                          // too high
        {3240, 1920, 1600, 1600, {1600, 948}}, {1620, 960, 1620, 960, {1620, 960}}, // exactly the area
        {1620, 960, 0, 0, {1620, 960}},                                             // no area known
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::Window::fitted(c.width, c.height, c.areaWidth, c.areaHeight), c.fitted)
            << c.width << "x" << c.height << " in " << c.areaWidth << "x" << c.areaHeight;
}

TEST(WindowSize, TheOffscreenDriverKeepsTheSizeAsked) {
    rt::WindowOptions options = gl_test::offscreenWindow();
    options.width = 3240;
    options.height = 1920;
    // Fitting is switched on, and the size must still come out as asked.
    options.fitScreen = true;
    rt::Window window(options);
    EXPECT_EQ(window.width(), 3240);
    EXPECT_EQ(window.height(), 1920);
}

TEST_F(WindowInput, TheNativeStageHearsEveryButtonInWindowPixels) {
    std::vector<std::string> seen;
    for (const std::string* type :
         {&rt::NativeMouseEvent::MOUSE_DOWN, &rt::NativeMouseEvent::CLICK, &rt::NativeMouseEvent::RIGHT_MOUSE_DOWN,
          &rt::NativeMouseEvent::RIGHT_MOUSE_UP, &rt::NativeMouseEvent::RIGHT_CLICK,
          &rt::NativeMouseEvent::CONTEXT_MENU, &rt::NativeMouseEvent::MIDDLE_MOUSE_DOWN,
          &rt::NativeMouseEvent::MIDDLE_MOUSE_UP, &rt::NativeMouseEvent::MIDDLE_CLICK}) {
        // MOUSE_UP is not among the types listened to, so the left release appears in the list
        // only as a click.
        window.nativeStage()->addEventListener(*type, [&seen](rt::Event& e) {
            const auto& m = e.as<rt::NativeMouseEvent>();
            // The positions are cut to whole numbers so that an entry reads like "click@12,20".
            seen.push_back(e.type() + "@" + std::to_string(int(m.stageX())) + "," + std::to_string(int(m.stageY())));
        });
    }
    window.handleEvent(button(SDL_MOUSEBUTTONDOWN, 10, 20));
    window.handleEvent(button(SDL_MOUSEBUTTONUP, 12, 20));
    window.handleEvent(button(SDL_MOUSEBUTTONUP, 12, 20)); // no press before it: no click
    window.handleEvent(button(SDL_MOUSEBUTTONDOWN, 1, 2, SDL_BUTTON_RIGHT));
    window.handleEvent(button(SDL_MOUSEBUTTONUP, 1, 2, SDL_BUTTON_RIGHT));
    window.handleEvent(button(SDL_MOUSEBUTTONDOWN, 3, 4, SDL_BUTTON_MIDDLE));
    window.handleEvent(button(SDL_MOUSEBUTTONUP, 3, 4, SDL_BUTTON_MIDDLE));
    // A click is placed where the button was released, 12,20, not where it was pressed. A right
    // release yields up, click and context menu in that order; the middle button has no menu.
    const std::vector<std::string> expected = {"mouseDown@10,20",     "click@12,20",       "rightMouseDown@1,2",
                                               "rightMouseUp@1,2",    "rightClick@1,2",    "contextMenu@1,2",
                                               "middleMouseDown@3,4", "middleMouseUp@3,4", "middleClick@3,4"};
    EXPECT_EQ(seen, expected);
    // Only the left button touches the stage: pressed and lifted, in two rounds of one frame.
    frame();
    // The press and the lift keep their order although both came before the frame. The stray
    // second release adds no round.
    EXPECT_EQ(rounds,
              (std::vector<std::vector<Seen>>{{{0, TouchPhase::began, 50, 100}}, {{0, TouchPhase::ended, 60, 100}}}));
}

TEST_F(WindowInput, ResizingLetterboxesTheStageAndInputFollows) {
    std::vector<std::pair<double, double>> sizes;
    stage.addEventListener(rt::Event::RESIZE, [&](rt::Event& e) {
        auto& r = e.as<rt::ResizeEvent>();
        sizes.emplace_back(r.width(), r.height());
    });
    window.setSize(400, 384); // wider than the stage: bands left and right
    // No frame is run before this check: the stage hears of the new size during setSize.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], (std::pair<double, double>(400, 384)));
    // The height sets the scale: 384 / 1920 = 0.2, so the stage is 216 wide and (400 - 216) / 2 =
    // 92 is left on either side.
    EXPECT_EQ(scene.viewPort(), (rt::Rectangle{92, 0, 216, 384}));
    window.handleEvent(button(SDL_MOUSEBUTTONDOWN, 200, 192)); // the window's centre
    frame();
    ASSERT_EQ(rounds.size(), 1u);
    // The band is taken off before scaling: (200 - 92) * 5 = 540, and 192 * 5 = 960.
    EXPECT_EQ(rounds[0], (std::vector<Seen>{{0, TouchPhase::began, 540, 960}}));
}

TEST_F(WindowInput, ClosingEndsTheRunAndTellsTheListeners) {
    int closed = 0;
    window.onClose.add([&] { ++closed; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The event goes through SDL's queue and not handleEvent, because run takes its events from
    // there.
    SDL_PushEvent(&quit);
    window.run(loop.loop()); // returns once the pushed close is handled
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(window.isOpen());
    // Closing a window that is already closed must not call the listeners again.
    window.close();
    EXPECT_EQ(closed, 1);
}

// Without touch points (the game's default) fingers come as the mouse does: the first is touch 0
// and a second one is not heard while it is down; with them, each finger is a touch of its own.
TEST_F(WindowInput, TheTouchInputModeDecidesWhetherEveryFingerIsATouch) {
    // SDL gives finger positions as fractions of the window, from 0 to 1, not in points.
    const auto finger = [this](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        window.handleEvent(e);
    };
    // Collects the distinct touch ids in the order they first appear, whatever the phase or round.
    const auto touchIds = [this] {
        std::vector<int> ids;
        for (const auto& round : rounds)
            for (const Seen& seen : round)
                if (std::find(ids.begin(), ids.end(), seen.id) == ids.end())
                    ids.push_back(seen.id);
        return ids;
    };
    // The mode belongs to the whole process, so it is saved here and put back at the end for the
    // tests that follow. The checks in between are EXPECTs, so a failed one does not skip that
    // last line.
    const rt::TouchInput::Mode before = rt::TouchInput::mode();
    rt::TouchInput::setMode(rt::TouchInput::Mode::none);
    finger(SDL_FINGERDOWN, 11, 0.1f, 0.1f);
    finger(SDL_FINGERDOWN, 12, 0.9f, 0.9f);
    frame();
    // The second finger lifts while the first is still down; neither its press nor its lift may
    // bring in another id.
    finger(SDL_FINGERUP, 12, 0.9f, 0.9f);
    finger(SDL_FINGERUP, 11, 0.1f, 0.1f);
    frame();
    EXPECT_EQ(touchIds(), (std::vector<int>{0}));

    // Without this, the ids of the first half would be counted again in the second.
    rounds.clear();
    rt::TouchInput::setMode(rt::TouchInput::Mode::touchPoint);
    finger(SDL_FINGERDOWN, 11, 0.1f, 0.1f);
    finger(SDL_FINGERDOWN, 12, 0.9f, 0.9f);
    frame();
    finger(SDL_FINGERUP, 11, 0.1f, 0.1f);
    finger(SDL_FINGERUP, 12, 0.9f, 0.9f);
    frame();
    EXPECT_EQ(touchIds().size(), 2u);
    rt::TouchInput::setMode(before);
}
