// The player of a road: finds things on the game's screen, touches the window there with SDL mouse
// events, waits for the game's answer while its loop runs, and holds the screen against goldens.
// See Road.h for how a road is written.
#pragma once

#include "orvane/utils/Value.h"
#include "pwk/entry/GameProgram.h"
#include "screenshot/ImageDiff.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class DisplayObject;
struct BitmapData;
} // namespace rt
namespace match3 {
class VGrid;
}
namespace pwk {
class CMainPWK;
}

namespace road {

// A point of the window, in the window's own pixels (what SDL's mouse events carry).
struct Pixel {
    double x = 0;
    double y = 0;
};

// Something found on the screen: its rectangle on the window and a description for messages.
struct Spot {
    Pixel centre;
    double left = 0, top = 0, width = 0, height = 0;
    std::string what;
    // The product of its and its ancestors' alpha: below 1 while it fades.
    double opacity = 1;
};

// A cell of the board: column and row from the top left of the grid.
struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

// A gem as the board draws it: its cell, and its colour for a plain gem ("red", "blue"…), empty for
// every other kind (power gems, obstacles).
struct ShownGem {
    Cell cell;
    std::string colour;
};

// Thrown by a failed step to end the road's body (the failure is already reported).
struct RoadStopped {};

class Player {
public:
    explicit Player(pwk::GameProgram::Session& session);

    // --- The game, read only: its language table and the state its signals change.
    pwk::CMainPWK& game() const;
    // The text the game shows for a language key, in the player's language ("!{key}" while the
    // language has no text for it, as the game shows it). Before the game has read its language
    // table this waits for it, so it is not for a wait's condition: take texts before waiting.
    std::string text(const std::string& key, const orvane::Value& params = orvane::Value::object());

    // --- Waiting, with no time limit.
    // Runs the game until `done` holds after a frame; fails the road when the window closes first.
    // `done` only looks: it neither touches nor waits.
    void waitUntil(const std::string& what, const std::function<bool()>& done);
    // Runs that many frames.
    void frames(int count);
    // Waits until the text is shown in full (not fading).
    Spot waitForText(const std::string& text);
    // Waits until a button labelled so can be tapped and is shown in full.
    Spot waitForButton(const std::string& text);

    // --- Finding, on both layers (the GPU display and the classic layer above it). An object is
    // shown when it and every ancestor up to the stage are visible and not transparent, and some of it
    // lies on the window.
    // A shown text field whose text is exactly `text`.
    std::optional<Spot> findText(const std::string& text) const;
    // The shown buttons labelled `text` that a tap at their centre reaches (nothing covers them there),
    // top to bottom, then left to right; the classic layer's alone when it has any.
    std::vector<Spot> findButtons(const std::string& text) const;
    // The first of them.
    std::optional<Spot> findButton(const std::string& text) const;
    // A booster's button (in the level preview or on the board) that a tap reaches, by the booster's
    // type ("bomb", "killOne"…).
    std::optional<Spot> findBooster(const std::string& type) const;
    // The close button of the topmost dialog shown, when a tap reaches it.
    std::optional<Spot> findCloseButton() const;
    // Whether a tap at the centre of the object reaches it (or what it holds): shown, on the window,
    // not covered by anything above, the classic layer included.
    bool tappable(const rt::DisplayObject& object) const;
    // A cell of the board on screen, by column and row from the top left of the grid; none while no
    // board is shown or the cell is outside the board's window.
    std::optional<Spot> findCell(int column, int row) const;
    std::optional<Spot> findCell(const Cell& cell) const { return findCell(cell.column, cell.row); }
    // The board window shown, if any.
    match3::VGrid* board() const;
    // The move the game's hint shows now, as the board draws it: the two cells of a swap (the hinted
    // gems it nudges towards each other) or the one gem a tap sets off (the hinted gem it pulses);
    // none while no hint is shown or between two of its beats.
    std::vector<Cell> hintedMove() const;
    // A swap that lines up three or more gems of one colour, read from the gems on the board: the
    // longest line first, then the lowest on the board; none while no board is shown or no swap does.
    // What a player who reads the board plays without waiting for the hint.
    std::vector<Cell> readMove() const;
    // Whether the board takes a move now: play is on, nothing falls, every gem sits in its cell and
    // no guided step holds the player to some cells.
    bool boardAtRest() const;
    // The gems the board draws at their cells now (a gem on its way between two cells is left out).
    std::vector<ShownGem> gemsShown() const;
    // Every shown text, top to bottom, for messages.
    std::vector<std::string> shownTexts() const;
    // The first shown object of that class, depth first from the stage.
    template <class T> T* findShown() const {
        T* found = nullptr;
        eachShown([&](rt::DisplayObject& object) {
            if (!found)
                found = dynamic_cast<T*>(&object);
        });
        return found;
    }
    // Calls f with every shown object of the GPU display, parents first.
    void eachShown(const std::function<void(rt::DisplayObject&)>& f) const;
    // The rectangle of a GPU display object on the window.
    Spot spotOf(const rt::DisplayObject& object, std::string what = {}) const;

    // --- Touching: a left button press, moves and release, one frame apart.
    void tap(const Pixel& at);
    void tap(const Spot& spot) { tap(spot.centre); }
    // A press at `from`, moves in `steps` equal parts to `to`, a release there.
    void drag(const Pixel& from, const Pixel& to, int steps = 8);
    void drag(const Spot& from, const Spot& to, int steps = 8) { drag(from.centre, to.centre, steps); }
    // Waits for the button, then taps it.
    void tapButton(const std::string& text);
    // The keyboard's text events for the text, into whatever holds the keyboard's focus (a text
    // input once tapped), one frame apart.
    void type(const std::string& text);
    // Waits for the topmost dialog's close button, then taps it.
    void closeDialog();
    // Waits until the game hints a move (it does once the board has rested a while) and makes it as
    // the hint shows: a drag from one hinted gem onto the other, or a tap on the one.
    void playHint();
    // The window's close button; returns once the program's window is closed.
    void closeWindow();
    // Runs the game until the program closes its window itself (as when the game exits).
    void waitForExit();

    // --- Keys: SDL key events pushed into the window's queue, each followed by a frame. A key is an
    // SDL key code (SDLK_LCTRL, SDLK_z…); the modifiers among the held keys go with every key event.
    // Presses the key and keeps it held until release(key).
    void hold(int key);
    void release(int key);
    // Releases every key still held (the road's end does, so the next road starts with none).
    void releaseKeys();

    // --- Files dropped on the window from another program, as the desktop delivers them: the pointer
    // moved to the point first (a drop lands where the pointer is), then SDL's drop events (begin,
    // one per file, complete) pushed into the window's queue, and a frame.
    void dropFiles(const Pixel& at, const std::vector<std::filesystem::path>& files);

    // --- The screen: the whole window drawn now, held against tests/golden/NAME.png (or written there
    // with ORVANE_UPDATE_GOLDENS=1).
    void expectScreen(const std::string& golden, const screenshot::ImageDiff::Tolerance& tolerance = {});
    // One object of the GPU display drawn now (a dialog, say, where the screen behind it varies from
    // run to run), held against tests/golden/NAME.png likewise.
    void expectView(const std::string& golden, rt::DisplayObject& object,
                    const screenshot::ImageDiff::Tolerance& tolerance = {});
    // The whole window drawn now, as a PNG file (to look at while writing a road).
    void saveScreen(const std::filesystem::path& png);

    // Fails the road with the message and what the screen shows.
    [[noreturn]] void stop(const std::string& message) const;

    pwk::GameProgram::Session& session() const { return session_; }

private:
    Pixel toWindow(double stageX, double stageY) const;
    bool run(const std::function<bool()>& done);
    void expectShot(const std::string& golden, const rt::BitmapData& shot,
                    const screenshot::ImageDiff::Tolerance& tolerance);
    void push(int type, const Pixel& at, bool pressed);

    void pushKey(int key, bool down);

    pwk::GameProgram::Session& session_;
    bool running_ = false;
    std::vector<int> held_;
};

} // namespace road
