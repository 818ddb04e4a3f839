/*
 * Dispatches events through small display trees and compares the order of listener calls with a
 * written list. The first tests cover events the tree sends itself, on adding, removing and each
 * frame; the later ones send custom events and change listeners, throw or dispose of objects in
 * the middle of a dispatch. Two kinds of change are told apart: an object that leaves the stage
 * misses the stage and frame events still to come, whereas the chain of a bubbling event is fixed
 * at its start.
 */
#include "DisplayTestSupport.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/EnterFrameEvent.h"
#include "runtime/display/Quad.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using rt::DisplayObject;
using rt::DisplayObjectContainer;
using rt::Event;

namespace {

class Log {
public:
    // The listeners hold the log and the object by reference, so the log has to outlive the last
    // event of the object it watches. The name is copied.
    void watch(DisplayObject& o, const std::string& name) {
        for (const std::string* type :
             {&Event::ADDED, &Event::REMOVED, &Event::ADDED_TO_STAGE, &Event::REMOVED_FROM_STAGE}) {
            o.addEventListener(*type, [this, name, &o](Event& e) {
                // Bubbled events are logged by the object they were dispatched on only.
                if (e.targetObject() == &o)
                    lines.push_back(name + " " + e.type());
            });
        }
    }
    // Hands over the lines and leaves the log empty, so each check sees just what happened since
    // the one before.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

} // namespace

class DisplayEvents : public display_test::SceneTest {};

TEST_F(DisplayEvents, AddedAndRemovedOrderAlsoWhenAnAncestorMoves) {
    Log log;
    auto panel = std::make_shared<DisplayObjectContainer>();
    auto item = panel->addChild(std::make_shared<DisplayObjectContainer>());
    auto leaf = item->addChild(std::make_shared<rt::Quad>(1, 1));
    log.watch(*panel, "panel");
    log.watch(*item, "item");
    log.watch(*leaf, "leaf");

    stage.addChild(panel);
    // "added" goes to the object whose parent changed, while "addedToStage" goes to it and its
    // descendants, parents first.
    EXPECT_EQ(log.take(), (Lines{"panel added", "panel addedToStage", "item addedToStage", "leaf addedToStage"}));

    // Moving a child within the stage leaves and rejoins it.
    stage.addChild(item);
    // The item is still in the panel, so addChild takes it out first. The whole branch hears that
    // it left before "added" is sent.
    EXPECT_EQ(log.take(), (Lines{"item removed", "item removedFromStage", "leaf removedFromStage", "item added",
                                 "item addedToStage", "leaf addedToStage"}));

    auto offStage = std::make_shared<DisplayObjectContainer>();
    // The new parent is not on the stage, so the list ends with "added" and no "addedToStage"
    // follows.
    offStage->addChild(item);
    EXPECT_EQ(log.take(), (Lines{"item removed", "item removedFromStage", "leaf removedFromStage", "item added"}));
    panel->addChild(offStage);
    // The item's own parent did not change this time, hence no "added" for it. The holder's events
    // are missing because it is not watched.
    EXPECT_EQ(log.take(), (Lines{"item addedToStage", "leaf addedToStage"}));
    stage.removeChild(panel.get());
    EXPECT_EQ(log.take(),
              (Lines{"panel removed", "panel removedFromStage", "item removedFromStage", "leaf removedFromStage"}));

    // A descendant taken off by an earlier listener of the same move gets no late "addedToStage".
    panel->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { leaf->removeFromParent(); });
    // The log's listener was registered first, so the panel's line comes before the removal. The
    // leaf already counts as on the stage and reports "removedFromStage", though its
    // "addedToStage" had not been sent yet; that one is dropped, and the item still gets its own.
    stage.addChild(panel);
    EXPECT_EQ(log.take(), (Lines{"panel added", "panel addedToStage", "leaf removed", "leaf removedFromStage",
                                 "item addedToStage"}));
}

TEST_F(DisplayEvents, AddedBubblesToAncestorsWithTheDeepTarget) {
    auto panel = stage.addChild(std::make_shared<DisplayObjectContainer>());
    std::vector<DisplayObject*> targets;
    // Registered after the panel was added, so the panel's own "added" is not among the targets.
    stage.addEventListener(Event::ADDED, [&](Event& e) {
        targets.push_back(e.targetObject());
        // While an event bubbles, the current target is the object whose listener runs, and the
        // target stays the leaf.
        EXPECT_EQ(e.currentTargetObject(), &stage);
    });
    auto leaf = panel->addChild(std::make_shared<rt::Quad>(1, 1));
    EXPECT_EQ(targets, (std::vector<DisplayObject*>{leaf.get()}));
}

TEST_F(DisplayEvents, FramesReachOnlyObjectsOnTheStage) {
    auto view = std::make_shared<rt::Quad>(1, 1);
    std::vector<double> seen;
    view->addEventListener(Event::ENTER_FRAME,
                           [&](Event& e) { seen.push_back(e.as<rt::EnterFrameEvent>().passedTime()); });
    scene.start();
    scene.nextFrame(0.02);
    EXPECT_TRUE(seen.empty());
    auto holder = stage.addChild(std::make_shared<DisplayObjectContainer>());
    holder->addChild(view);
    scene.nextFrame(0.03);
    scene.nextFrame(0.04);
    // The 0.02 frame is missing because the view had no parent then. The two later frames pass
    // their own times.
    EXPECT_EQ(seen, (std::vector<double>{0.03, 0.04}));
    stage.removeChild(holder.get()); // the ancestor leaves
    scene.nextFrame(0.05);
    EXPECT_EQ(seen.size(), 2u);

    // One taken off by an earlier listener of the same frame gets nothing that frame.
    stage.addChild(holder);
    // The stage's listener runs before the view's and takes the holder off, so the view's turn in
    // this frame is skipped and the count stays at 2.
    stage.addEventListener(Event::ENTER_FRAME, [&](Event&) { holder->removeFromParent(); });
    scene.nextFrame(0.06);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(DisplayEvents, CustomEventsBubbleWithDataAndStop) {
    auto panel = stage.addChild(std::make_shared<DisplayObjectContainer>());
    auto button = panel->addChild(std::make_shared<rt::Quad>(1, 1));
    std::vector<std::string> log;
    button->addEventListener("pick", [&](Event& e) {
        // dataAs gives a null pointer when there is no int to read; the -1 would make that visible
        // in the log.
        const int* n = e.dataAs<int>();
        log.push_back("button " + std::to_string(n ? *n : -1));
    });
    panel->addEventListener("pick", [&](Event& e) {
        log.push_back(std::string("panel ") + (e.targetObject() == button.get() ? "from button" : "?"));
        // The value 2 serves as a switch, so the same listeners cover both a bubbling event that
        // passes and one that is stopped.
        if (e.dataAs<int>() && *e.dataAs<int>() == 2)
            e.stopPropagation();
    });
    panel->addEventListener("pick", [&](Event&) { log.push_back("panel second"); });
    stage.addEventListener("pick", [&](Event&) { log.push_back("stage"); });

    button->dispatchEventWith("pick", true, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"button 1", "panel from button", "panel second", "stage"}));
    log.clear();
    button->dispatchEventWith("pick", true, 2); // the panel's other listeners still run
    EXPECT_EQ(log, (std::vector<std::string>{"button 2", "panel from button", "panel second"}));
    log.clear();
    button->dispatchEventWith("pick", false, 3); // not bubbling
    EXPECT_EQ(log, (std::vector<std::string>{"button 3"}));
    log.clear();
    button->addEventListener("halt", [&](Event& e) {
        e.stopImmediatePropagation();
        log.push_back("first");
    });
    button->addEventListener("halt", [&](Event&) { log.push_back("second"); });
    panel->addEventListener("halt", [&](Event&) { log.push_back("panel"); });
    button->dispatchEventWith("halt", true);
    // Stopping immediately also silences later listeners on the same object, unlike
    // stopPropagation above, which let "panel second" run.
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(DisplayEvents, ListenersChangedDuringDispatch) {
    auto o = std::make_shared<rt::Quad>(1, 1);
    std::vector<std::string> log;
    // Declared ahead because the first listener captures them by reference; both have their values
    // by the time of the first dispatch.
    rt::ListenerId second = 0, self = 0;
    self = o->addEventListener("e", [&](Event&) {
        log.push_back("first");
        // The listener goes on using its captures after removing itself, so the dispatch has to
        // keep it alive until it returns.
        o->removeEventListener(self); // itself
        o->removeEventListener(second);
        o->addEventListener("e", [&](Event&) { log.push_back("added"); });
    });
    second = o->addEventListener("e", [&](Event&) { log.push_back("second"); });
    o->dispatchEventWith("e");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    o->dispatchEventWith("e");
    // The listener added during the first dispatch waits for the second, where it is the only one
    // left.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
    EXPECT_FALSE(o->removeEventListener(second));
}

TEST_F(DisplayEvents, AThrowingListenerIsReportedAndTheRestRun) {
    std::vector<std::string> reported;
    // Errors from listeners go to the loop's handler and not to whoever dispatched. The handler
    // gets an exception pointer, which has to be rethrown to read its message.
    loop.loop().setUncaughtErrorHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            reported.push_back(ex.what());
        }
    });
    auto panel = stage.addChild(std::make_shared<DisplayObjectContainer>());
    auto button = panel->addChild(std::make_shared<rt::Quad>(1, 1));
    int after = 0;
    button->addEventListener("e", [](Event&) { throw std::runtime_error("broken handler"); });
    button->addEventListener("e", [&](Event&) { ++after; });
    panel->addEventListener("e", [&](Event&) { ++after; });
    EXPECT_NO_THROW(button->dispatchEventWith("e", true));
    EXPECT_EQ(reported, (std::vector<std::string>{"broken handler"}));
    // One from the button's second listener and one from the panel, so a throw ends neither the
    // object's list nor the bubbling.
    EXPECT_EQ(after, 2);
}

TEST_F(DisplayEvents, AListenerMayDisposeItsOwnObject) {
    auto panel = stage.addChild(std::make_shared<DisplayObjectContainer>());
    std::weak_ptr<DisplayObjectContainer> weak = panel;
    int stageCalls = 0;
    stage.addEventListener("bye", [&](Event&) { ++stageCalls; });
    // Captures the weak pointer, because a shared one held by the panel's own listener would keep
    // the panel alive for good.
    panel->addEventListener("bye", [&](Event&) { weak.lock()->removeFromParent(true); });
    DisplayObjectContainer* raw = panel.get();
    panel.reset(); // the stage holds the only reference
    // The listener drops the last reference while the panel is dispatching, so the dispatch must
    // hold the object until it has finished. After this call the raw pointer is dead and must not
    // be used.
    raw->dispatchEventWith("bye", true);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(stageCalls, 1); // the chain is fixed when the dispatch starts
}
