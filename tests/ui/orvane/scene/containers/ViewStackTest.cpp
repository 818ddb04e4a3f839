/*
 * Checks the order of steps in a ViewStack's transitions by comparing a written journal with the
 * expected one. A journalling subclass of the stack and a journalling view note hooks, disposals
 * and animation ends, while the fixture's signal handlers and promise callbacks add their own
 * lines to the same journal. Each line carries the phase it ran in, so a test can tell what a call
 * does at once from what waits for an animation or the promise queue. Tests make a request, take
 * the journal, force one animation to its end and take the journal again. Taking empties the
 * journal, so an expectation covers just the steps since the last take, and a missed take shifts
 * lines into the next one.
 */
#include "orvane/scene/containers/ViewStack.h"
#include "orvane/log/Log.h"
#include "runtime/tween/Animatable.h"
#include "ui/UiTestSupport.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using orvane::Container;
using orvane::ViewStack;
using ViewPtr = ViewStack::ViewPtr;
using Lines = std::vector<std::string>;

namespace {

// Every step is noted with the moment it ran in: "call" (within the test's call), "anim" (inside
// an animation's end, which the test forces) or "later" (from the promise queue).
struct Journal {
    Lines lines;
    // "later" is the resting value, so a step noted outside the fixture's call and end helpers
    // also reads "later", even when a test makes the request directly.
    std::string phase = "later";
    void note(const std::string& text) { lines.push_back(phase + " " + text); }
    // The exchange hands over the lines and leaves an empty list behind, ready for the next
    // stretch of steps.
    Lines take() { return std::exchange(lines, {}); }
};

std::string nameOf(const ViewPtr& view) {
    return view ? view->name() : "none";
}

// A view that notes its disposal before doing it and can be told to fail. It keeps a reference to
// the journal, so the journal must outlive it.
class View : public Container {
public:
    View(std::string n, Journal& journal) : journal_(journal) { setName(std::move(n)); }
    void dispose() override {
        journal_.note("dispose " + name());
        // Thrown after the note and before Container::dispose, so the journal shows the attempt
        // although the container's own disposal has not run.
        if (failDispose)
            throw std::runtime_error("stuck");
        Container::dispose();
    }
    bool failDispose = false;

private:
    Journal& journal_;
};

// Notes every hook and each animation's own completion action, and keeps the last animation of
// each kind per view so that the test can end it.
class JournalStack : public ViewStack {
public:
    explicit JournalStack(Journal& journal) : journal_(journal) {}

    using ViewStack::hideView;
    using ViewStack::showView;

    // Looks up the key noted() builds, such as "hide A". A kind and view that have had no
    // animation yet make at() throw std::out_of_range, which fails the test instead of passing
    // over a wrong name.
    std::shared_ptr<rt::Animatable> animation(const std::string& kind, const std::string& view) {
        return animations_.at(kind + " " + view);
    }

protected:
    // As in the other hooks, the note comes before the base call, so anything the base call
    // triggers is journalled after the hook that caused it.
    void positionView(const ViewPtr& view) override {
        journal_.note("position " + nameOf(view));
        ViewStack::positionView(view);
    }
    void addChildView(const ViewPtr& view) override {
        journal_.note("addChild " + nameOf(view));
        ViewStack::addChildView(view);
    }
    void removeChildView(const ViewPtr& view) override {
        journal_.note("removeChild " + nameOf(view));
        ViewStack::removeChildView(view);
    }
    std::shared_ptr<rt::Animatable> getShowAnimation(const ViewPtr& view) override {
        journal_.note("showAnim " + nameOf(view));
        return noted("show", view, ViewStack::getShowAnimation(view));
    }
    std::shared_ptr<rt::Animatable> getHideAnimation(const ViewPtr& view) override {
        journal_.note("hideAnim " + nameOf(view));
        return noted("hide", view, ViewStack::getHideAnimation(view));
    }

private:
    // Wraps the animation's completion action in one that notes it first and then runs the
    // original, if there was one. The animation object stays the same, so the stack goes on with
    // the one it made.
    std::shared_ptr<rt::Animatable> noted(const std::string& kind, const ViewPtr& view,
                                          std::shared_ptr<rt::Animatable> animation) {
        const std::string key = kind + " " + nameOf(view);
        // Captures a plain this: the stack keeps these animations in its map, and a shared pointer
        // here would make a cycle that keeps the stack alive and breaks the expired() checks of
        // the disposal tests.
        animation->onComplete = [this, key, own = std::move(animation->onComplete)] {
            journal_.note("completion " + key);
            if (own)
                own();
        };
        // A later animation of the same kind for the same view name replaces the earlier one, so
        // ending "hide A" a second time reaches the newer hide.
        animations_[key] = animation;
        return animation;
    }

    Journal& journal_;
    std::map<std::string, std::shared_ptr<rt::Animatable>> animations_;
};

class ViewStackTest : public ui_test::DisplayTest {
protected:
    // Declared before the stack and the views because they take a reference to it: members are
    // built in this order and destroyed in the reverse one.
    Journal journal;
    std::shared_ptr<JournalStack> stack = root().addChild(std::make_shared<JournalStack>(journal));
    std::shared_ptr<View> a = view("A"), b = view("B"), c = view("C");

    // The member initialisers have already put the stack under the root here, so the handlers are
    // in place before a test adds its first view.
    ViewStackTest() {
        stack->signalFirstViewAdded.add([this] { journal.note("signal first"); });
        stack->signalViewAdded.add([this] { journal.note("signal added"); });
        // Reads current while the signal runs, which shows that it is already cleared when the
        // removal is announced.
        stack->signalViewRemoved.add([this] { journal.note("signal removed, current " + nameOf(stack->current)); });
        stack->signalLastViewRemoved.add([this] { journal.note("signal last"); });
        stack->signalViewShow.add([this](const ViewPtr& v) { journal.note("signal show " + nameOf(v)); });
        stack->signalViewHide.add([this](const ViewPtr& v) { journal.note("signal hide " + nameOf(v)); });
    }

    // The scene disposes what it still holds after the journal has gone.
    ~ViewStackTest() override {
        // A test may have dropped the stack or taken it off the root itself, hence both
        // conditions.
        if (stack && stack->parent())
            root().removeChild(stack.get());
    }

    std::shared_ptr<View> view(const std::string& name) { return std::make_shared<View>(name, journal); }

    // The promise's result is noted under the label when it arrives.
    void watch(const ViewStack::ViewPromise& promise, const std::string& label) {
        // The result is the view the stack settled on, which need not be the one asked for:
        // "addView B -> C" means that C was shown in B's place.
        promise.then([this, label](const ViewPtr& v) { journal.note(label + " -> " + nameOf(v)); });
    }
    // Only steps that run before f returns are marked "call"; whatever f leaves in the queue is
    // noted as "later" when the queue runs.
    template <class F> void call(F&& f) {
        journal.phase = "call";
        f();
        journal.phase = "later";
    }
    // Forces the end of the view's running animation of that kind, then runs the queue.
    void end(const std::string& kind, const std::string& v) {
        // finish() runs the end of the animation synchronously, so its steps read "anim". The
        // phase changes back before the flush, which separates them from the promise steps that
        // follow.
        journal.phase = "anim";
        stack->animation(kind, v)->finish();
        journal.phase = "later";
        // The flush may start the next animation but, with a transition time above zero, does not
        // end it. After end("hide", "A") the show of B is therefore still running and needs its
        // own end.
        loop.flush();
    }
    // Real frames until every fade is over, and the queue after them.
    void settle() { frames(40); }
    // A shown on its own, the journal empty.
    void showA() {
        stack->addView(a);
        settle();
        journal.take();
    }
    // A shown, B added and shown above it, the journal empty.
    void showBOverA() {
        showA();
        stack->addView(b);
        settle();
        journal.take();
    }
};

} // namespace

TEST_F(ViewStackTest, AddingAViewHidesTheShownOneThenShowsTheNewOne) {
    showA();
    call([&] { watch(stack->addView(b, true), "addView B"); });
    // Only A's hide starts within the call. B is not even positioned until that hide is over.
    EXPECT_EQ(journal.take(), (Lines{"call signal added", "call hideAnim A"}));
    // Between two views there is no current one: it is cleared when the hide begins and set again
    // when the next show begins.
    EXPECT_EQ(stack->current, nullptr);
    EXPECT_TRUE(stack->resizables.contains(b.get()));
    EXPECT_EQ(stack->views, (std::vector<ViewPtr>{a, b}));

    end("hide", "A");
    // A leaves inside the animation's end, while the hide signal and the start of B's show come
    // through the promise queue.
    EXPECT_EQ(journal.take(), (Lines{"anim removeChild A", "anim completion hide A", "later signal hide A",
                                     "later position B", "later addChild B", "later showAnim B"}));
    EXPECT_EQ(stack->current, b);
    EXPECT_FALSE(a->visible());
    EXPECT_FALSE(a->touchable());
    EXPECT_EQ(a->parent(), stack.get()); // covered, not gone

    end("show", "B");
    EXPECT_EQ(journal.take(), (Lines{"anim completion show B", "later signal show B", "later addView B -> B"}));
    EXPECT_EQ(b->alpha(), 1);
    // The last child is drawn on top, so B must lie above the covered A.
    EXPECT_EQ(stack->getChildAt(stack->numChildren() - 1), b);
}

TEST_F(ViewStackTest, RemovingTheShownViewSignalsAtOnceAndDisposesItAtTheEndOfItsHide) {
    showBOverA();
    call([&] { watch(stack->removeView(b, true), "removeView B"); });
    // The removal is announced while B is still fading out. B has already left views and waits in
    // disposables until its hide ends.
    EXPECT_EQ(journal.take(), (Lines{"call hideAnim B", "call signal removed, current none"}));
    EXPECT_FALSE(stack->hasView(b.get()));
    EXPECT_TRUE(stack->disposables.contains(b.get()));
    EXPECT_FALSE(b->isDisposed());

    end("hide", "B");
    // Disposal comes after removeChild and before the completion action, so a handler of the hide
    // signal already sees a disposed view.
    EXPECT_EQ(journal.take(),
              (Lines{"anim removeChild B", "anim dispose B", "anim completion hide B", "later signal hide B",
                     "later position A", "later addChild A", "later showAnim A"}));
    EXPECT_TRUE(b->isDisposed());
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_FALSE(stack->disposables.contains(b.get()));

    end("show", "A");
    // A removal resolves with the view that is shown afterwards, here A, and not with the removed
    // one.
    EXPECT_EQ(journal.take(), (Lines{"anim completion show A", "later signal show A", "later removeView B -> A"}));
}

TEST_F(ViewStackTest, ARequestDuringAShowCutsItShortAndShowsTheNewViewAtOnce) {
    showA();
    watch(stack->addView(b), "addView B");
    end("hide", "A");
    journal.take(); // B's show has begun

    call([&] { watch(stack->addView(c), "addView C"); });
    // The cut runs entirely within the call: B's show is completed, its hide is started and
    // completed at once, and C's show begins without a turn of the queue.
    EXPECT_EQ(journal.take(), (Lines{"call signal added", "call completion show B", "call hideAnim B",
                                     "call completion hide B", "call removeChild B", "call signal hide B",
                                     "call position C", "call addChild C", "call showAnim C"}));
    EXPECT_EQ(stack->current, c);
    loop.flush();
    // B's show signal and promise still arrive, but after C has become current. Code that handles
    // them must not take B for the shown view.
    EXPECT_EQ(journal.take(), (Lines{"later signal show B", "later addView B -> B"}));
    EXPECT_EQ(stack->current, c); // the cut show leaves the new one untouched

    end("show", "C");
    EXPECT_EQ(journal.take(), (Lines{"anim completion show C", "later signal show C", "later addView C -> C"}));
    EXPECT_EQ(stack->views, (std::vector<ViewPtr>{a, b, c}));
    EXPECT_FALSE(b->visible());
}

TEST_F(ViewStackTest, ARequestDuringAHideReplacesTheWaitingView) {
    showA();
    watch(stack->addView(b), "addView B");
    journal.take();
    call([&] { watch(stack->addView(c), "addView C"); });
    // No second hide starts: A's goes on, and C merely takes B's place as the view to show next.
    EXPECT_EQ(journal.take(), (Lines{"call signal added"}));

    end("hide", "A");
    EXPECT_EQ(journal.take(), (Lines{"anim removeChild A", "anim completion hide A", "later signal hide A",
                                     "later position C", "later addChild C", "later showAnim C"}));
    end("show", "C");
    // Both promises wait for the same transition and resolve with C, the view that was really
    // shown.
    EXPECT_EQ(journal.take(),
              (Lines{"anim completion show C", "later signal show C", "later addView B -> C", "later addView C -> C"}));
    EXPECT_EQ(b->parent(), nullptr); // never shown, never left the screen
    EXPECT_TRUE(stack->hasView(b.get()));
}

TEST_F(ViewStackTest, AddingTheCurrentViewOrACoveredOne) {
    showBOverA();
    // The current view: resolved with it, nothing else.
    call([&] { watch(stack->addView(b), "addView B"); });
    EXPECT_EQ(journal.take(), Lines{});
    loop.flush();
    EXPECT_EQ(journal.take(), (Lines{"later addView B -> B"}));

    // A covered view: no addition signal, shown again on top, its place in views kept.
    call([&] { stack->addView(a); });
    // No "signal added", since A is already in views; the request only starts a transition.
    EXPECT_EQ(journal.take(), (Lines{"call hideAnim B"}));
    end("hide", "B");
    end("show", "A");
    EXPECT_EQ(journal.take(),
              (Lines{"anim removeChild B", "anim completion hide B", "later signal hide B", "later position A",
                     "later addChild A", "later showAnim A", "anim completion show A", "later signal show A"}));
    // Being shown again changes the child order but not the order in views, so A is on top of the
    // screen while B stays last in the list.
    EXPECT_EQ(stack->views, (std::vector<ViewPtr>{a, b}));
    EXPECT_EQ(stack->getChildAt(stack->numChildren() - 1), a);

    // Removing it shows the topmost other view of views.
    stack->removeView(a);
    settle();
    EXPECT_EQ(stack->current, b);
}

TEST_F(ViewStackTest, TwoViewsAddedInOneGoShowOnlyTheSecond) {
    call([&] {
        watch(stack->addView(a), "addView A");
        watch(stack->addView(b), "addView B");
    });
    // The first-view signal comes once and ahead of the ordinary one. No view is positioned yet,
    // because the show waits for the queue, and that leaves B time to replace A.
    EXPECT_EQ(journal.take(), (Lines{"call signal first", "call signal added", "call signal added"}));
    loop.flush();
    // The second promise resolves with none before B's show has ended; the first one carries the
    // transition and resolves with B.
    EXPECT_EQ(journal.take(),
              (Lines{"later position B", "later addChild B", "later showAnim B", "later addView B -> none"}));
    end("show", "B");
    EXPECT_EQ(journal.take(), (Lines{"anim completion show B", "later signal show B", "later addView A -> B"}));
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(stack->views, (std::vector<ViewPtr>{a, b}));
}

TEST_F(ViewStackTest, RemovingTheWaitingViewDuringAHideShowsTheOldOneAgain) {
    showA();
    call([&] { watch(stack->addView(b), "addView B"); });
    call([&] { watch(stack->removeView(b), "removeView B"); });
    // B was never on screen, so it is taken out at once without an animation, while A's hide keeps
    // running.
    EXPECT_EQ(journal.take(), (Lines{"call signal added", "call hideAnim A", "call removeChild B",
                                     "call signal removed, current none"}));
    loop.flush();
    end("hide", "A");
    end("show", "A");
    // The removal resolves early with B itself. The hide then ends with no waiting view left, so A
    // is shown again and the older addView promise resolves with A.
    EXPECT_EQ(journal.take(), (Lines{"later removeView B -> B", "anim removeChild A", "anim completion hide A",
                                     "later signal hide A", "later position A", "later addChild A", "later showAnim A",
                                     "anim completion show A", "later signal show A", "later addView B -> A"}));
    EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(ViewStackTest, RemovalCasesOutsideTheShownView) {
    showA();
    // The only view: both removal signals at once, a fade out, resolved with none.
    call([&] { watch(stack->removeView(a), "removeView A"); });
    EXPECT_EQ(journal.take(), (Lines{"call hideAnim A", "call signal removed, current none", "call signal last"}));
    end("hide", "A");
    EXPECT_EQ(journal.take(), (Lines{"anim removeChild A", "anim completion hide A", "later signal hide A",
                                     "later removeView A -> none"}));

    // Neither current nor in the stack: it leaves the screen at once, no signal.
    call([&] { watch(stack->removeView(c), "removeView C"); });
    EXPECT_EQ(journal.take(), (Lines{"call removeChild C"}));
    // None: resolved with none, nothing else.
    call([&] { watch(stack->removeView(nullptr, true), "removeView none"); });
    loop.flush();
    EXPECT_EQ(journal.take(), (Lines{"later removeView C -> C", "later removeView none -> none"}));

    // A view removed while its hide runs leaves at once, and the end of the hide does not repeat it.
    showA();
    stack->addView(b);
    journal.take();
    // A's hide is already running, started by adding B. Removal does not wait for it, so A is
    // disposed within the call.
    call([&] { stack->removeView(a, true); });
    EXPECT_EQ(journal.take(), (Lines{"call removeChild A", "call dispose A", "call signal removed, current none"}));
    end("hide", "A");
    EXPECT_EQ(journal.take(), (Lines{"anim completion hide A", "later signal hide A", "later position B",
                                     "later addChild B", "later showAnim B"}));
}

TEST_F(ViewStackTest, RemoveAllViewsWaitsForTheTransitionThenEmptiesAtOnce) {
    showA();
    watch(stack->addView(b), "addView B");
    bool done = false;
    // Asked for during A's hide, with B still waiting, so it has to outlast both the hide and B's
    // show.
    stack->removeAllViews(true).then([&](const std::vector<ViewPtr>& removed) {
        std::string names;
        for (const auto& v : removed)
            names += nameOf(v);
        journal.note("removeAllViews -> " + names);
        done = true;
    });
    journal.take();
    end("hide", "A");
    journal.take();
    EXPECT_FALSE(done);
    end("show", "B");
    // No animation and no removal signal: each view left views before its removal.
    EXPECT_EQ(journal.take(),
              (Lines{"anim completion show B", "later signal show B", "later addView B -> B", "later removeChild B",
                     "later dispose B", "later removeChild A", "later dispose A", "later removeAllViews -> BA"}));
    EXPECT_TRUE(stack->views.empty());
    EXPECT_EQ(stack->current, nullptr);
}

TEST_F(ViewStackTest, ResizePlacesEveryViewAndResizesOnlyResizableOnes) {
    stack->paddingL = 10;
    stack->paddingT = 20;
    stack->paddingR = 30;
    stack->paddingB = 40;
    stack->resize(400, 500);
    a->resize(50, 60);
    stack->addView(a, true);
    settle();
    // The width is 400 - 10 - 30 = 360 and the height 500 - 20 - 40 = 440, replacing A's own 50 by
    // 60.
    EXPECT_EQ(a->w(), 360);
    EXPECT_EQ(a->h(), 440);
    b->resize(70, 80);
    stack->addView(b);
    settle();

    // Both are moved away first, so the positions below can only come from the resize. A is
    // covered by B here and must be placed all the same.
    a->setPosition(0, 0);
    b->setPosition(0, 0);
    stack->resize(200, 300);
    for (const auto& v : {a, b}) {
        EXPECT_EQ(v->x(), 10) << v->name();
        EXPECT_EQ(v->y(), 20) << v->name();
    }
    EXPECT_EQ(a->w(), 160);
    EXPECT_EQ(a->h(), 240);
    EXPECT_EQ(b->w(), 70);
    EXPECT_EQ(b->h(), 80);

    // Paddings larger than the stack give an empty area, not a negative one.
    stack->resize(30, 50);
    // 30 - 40 and 50 - 60 would both be -10.
    EXPECT_EQ(a->w(), 0);
    EXPECT_EQ(a->h(), 0);
}

TEST_F(ViewStackTest, StartingAShowOrHideDuringATransitionIsRefused) {
    showA();
    stack->addView(b);
    // Needs the exact message of a std::logic_error. Another exception type escapes the helper and
    // fails the test.
    const auto refused = [&](auto&& f, const std::string& message) {
        try {
            f();
            ADD_FAILURE() << "no error for " << message;
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    };
    refused([&] { stack->showView(c); }, "showView: wtf");
    refused([&] { stack->hideView(c); }, "hideView: wtf");
    // The refused calls leave the running transition as it was, so B still ends up shown.
    settle();
    EXPECT_EQ(stack->current, b);
}

TEST_F(ViewStackTest, DisposeGoesOnPastAViewThatFailsAndReleasesPendingTransitions) {
    showA();
    a->failDispose = true;
    std::weak_ptr<View> weakA = a, weakB = b;
    std::weak_ptr<JournalStack> weakStack = stack;
    stack->addView(b); // A's hide is pending
    journal.take();
    call([&] { stack->dispose(); });
    // A throws, yet B is disposed after it; the error goes to the log instead of out of dispose().
    EXPECT_EQ(journal.take(), (Lines{"call dispose A", "call dispose B"}));
    EXPECT_NE(orvane::Log::traces().find("dispose: couldn't dispose"), std::string::npos);
    EXPECT_TRUE(b->isDisposed());
    // Enough frames for A's pending hide to have ended, had it survived the disposal.
    settle();
    EXPECT_EQ(journal.take(), Lines{}); // nothing runs after disposal

    root().removeChild(stack.get());
    stack.reset();
    a.reset();
    b.reset();
    loop.flush();
    // The fixture's own pointers are gone by now, so a weak pointer still alive would mean that an
    // animation, a queued callback or the scene holds the object.
    EXPECT_TRUE(weakStack.expired());
    EXPECT_TRUE(weakA.expired());
    EXPECT_TRUE(weakB.expired());
}

TEST_F(ViewStackTest, DroppingAStackWithAShowPendingReleasesEverything) {
    showA();
    stack->addView(b);
    end("hide", "A"); // B's show is pending
    std::weak_ptr<View> weakB = b;
    std::weak_ptr<JournalStack> weakStack = stack;
    // Here the stack leaves the root before it is disposed, the reverse of the order in the
    // previous test.
    root().removeChild(stack.get());
    stack->dispose();
    stack.reset();
    b.reset();
    settle();
    EXPECT_TRUE(weakStack.expired());
    EXPECT_TRUE(weakB.expired());
}

TEST_F(ViewStackTest, ATransitionTimeOfZeroKeepsTheOrderOfSteps) {
    stack->transitionTime = 0;
    call([&] { watch(stack->addView(a), "addView A"); });
    loop.flush();
    EXPECT_EQ(journal.take(),
              (Lines{"call signal first", "call signal added", "later position A", "later addChild A",
                     "later showAnim A", "later completion show A", "later signal show A", "later addView A -> A"}));
    call([&] { watch(stack->addView(b), "addView B"); });
    // With no time to wait, the hide ends within the call that starts it, in the usual order of
    // removeChild before completion. The hide signal still waits for the queue.
    EXPECT_EQ(journal.take(),
              (Lines{"call signal added", "call hideAnim A", "call removeChild A", "call completion hide A"}));
    loop.flush();
    EXPECT_EQ(journal.take(), (Lines{"later signal hide A", "later position B", "later addChild B", "later showAnim B",
                                     "later completion show B", "later signal show B", "later addView B -> B"}));
}
