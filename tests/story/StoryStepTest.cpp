/*
 * Pins down how story steps travel between JSON text and step objects. The table tests parse a
 * text, let StoryStep::fromJSON pick the class from "t", and compare the dumped toJSON, so key
 * order and left-out defaults count as much as the values. Other tests change fields directly to
 * reach the rules for choosing a selector, a talking character or a wait. The last test checks the
 * character codes, whose short form, such as 5_5, dialogue steps carry in their JSON.
 */
#include "match3/model/story/StoryStep.h"
#include "match3/model/story/DataCharacters.h"
#include "match3/model/story/steps/StoryStepBlack.h"
#include "match3/model/story/steps/StoryStepDialogue.h"
#include "match3/model/story/steps/StoryStepSound.h"
#include "match3/model/story/steps/StoryStepTrackAnimation.h"
#include "match3/model/story/steps/StoryStepTrackFocus.h"
#include "match3/model/story/steps/StoryStepWait.h"
#include "story/StoryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using match3::DataCharacters;
using match3::StoryStep;
using match3::StoryStepDialogue;
using orvane::Value;
using story_test::LogLines;

// A step of another class makes the cast null, which is reported with the JSON but does not stop
// the test. Callers dereference the result at once, so T has to match the "t" in the text.
template <class T> std::shared_ptr<T> read(const char* json) {
    auto step = std::dynamic_pointer_cast<T>(StoryStep::fromJSON(Value::parse(json)));
    EXPECT_NE(step, nullptr) << json;
    return step;
}

TEST(StoryStep, StepsReadAndWriteTheirEnvelopeAndKeys) {
    struct Case {
        const char* in;
        const char* type;
        const char* out;
    };
    // Long type names read as their short forms, and an unknown one reads as a dialogue, whose "t"
    // is left out. A zero for seconds, zoom or volume gives the default 1. With several selectors
    // the group or file is written instead of the id; with none, a null "i". In the last row x
    // 10.5 becomes 11 and y -10.5 becomes -10, since halves round up, while z keeps its fraction.
    const Case cases[] = {
        {R"({})", "d", R"({"l":"","r":""})"},
        {R"({"t":"x"})", "d", R"({"l":"","r":""})"},
        {R"({"t":"dialogue","sq":"after","k":"hello"})", "d", R"({"k":"hello","l":"","r":""})"},
        {R"({"t":"w"})", "w", R"({"t":"w","seconds":1})"},
        {R"({"t":"wait","seconds":0})", "w", R"({"t":"w","seconds":1})"},
        {R"({"t":"w","seconds":2.5,"sq":"with"})", "w", R"({"t":"w","sq":"with","seconds":2.5})"},
        {R"({"t":"f","i":"tree#1","z":0})", "f", R"({"t":"f","i":"tree#1"})"},
        {R"({"t":"focus","g":"market","z":1.5})", "f", R"({"t":"f","g":"market","z":1.5})"},
        {R"({"t":"a","i":"tree#1","g":"market"})", "a", R"({"t":"a","g":"market","s":{}})"},
        {R"({"t":"animation","i":"tree#1","f":"tree"})", "a", R"({"t":"a","f":"tree","s":{}})"},
        {R"({"t":"a"})", "a", R"({"t":"a","i":null,"s":{}})"},
        {R"({"t":"b","sq":"later","k":"Later"})", "b", R"({"t":"b","sq":"later","k":"Later"})"},
        {R"({"t":"s","sq":"start","so":"track/bell","v":0.5})", "s",
         R"({"t":"s","sq":"start","so":"track/bell","v":0.5})"},
        {R"({"t":"sound","v":0})", "s", R"({"t":"s","so":null})"},
        {R"({"t":"a","i":"fox#1","sq":"end","s":{"texture":1,"am":"repeat","y":-10.5,"x":10.5,"z":2.5}})", "a",
         R"({"t":"a","sq":"end","i":"fox#1","s":{"x":11,"y":-10,"z":2.5}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const auto step = StoryStep::fromJSON(Value::parse(c.in));
        EXPECT_EQ(step->type, c.type);
        EXPECT_EQ(step->toJSON().dump(), c.out);
        // The clone is compared through its text too, so a written field that clone() forgets
        // shows up here.
        EXPECT_EQ(step->clone()->toJSON().dump(), c.out);
    }
    // The sequence "after" is not written, so the dumps above cannot show it and the field is read
    // directly.
    EXPECT_EQ(StoryStep::fromJSON(Value::object())->sequence, "after");
    EXPECT_EQ(StoryStep::fromJSON(Value{{"t", "x"}})->sequence, "after");
}

TEST(StoryStep, WrongTypesReadAsDefaultsWithAWarningNamingTheKey) {
    struct Case {
        const char* in;
        const char* key;
        const char* out;
    };
    // The key is searched for with its quotes, so "s" does not match inside "seconds". Where a row
    // has several wrong keys, just the named one is counted. A step that is no object at all, such
    // as 42, is reported under "step" and reads as an empty dialogue.
    const Case cases[] = {
        {R"({"t":"w","seconds":"x"})", "\"seconds\"", R"({"t":"w","seconds":1})"},
        {R"({"t":5})", "\"t\"", R"({"l":"","r":""})"},
        {R"({"sq":["with"]})", "\"sq\"", R"({"l":"","r":""})"},
        {R"({"t":"f","i":7,"z":"near","s":[1]})", "\"i\"", R"({"t":"f","i":null})"},
        {R"({"t":"a","i":"a#1","s":"x"})", "\"s\"", R"({"t":"a","i":"a#1","s":{}})"},
        {R"({"t":"s","so":3,"v":"loud"})", "\"so\"", R"({"t":"s","so":null})"},
        {R"({"k":false,"tk":1,"l":["0_1"]})", "\"l\"", R"({"l":"","r":""})"},
        {R"(42)", "\"step\"", R"({"l":"","r":""})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // Created before the read and anew for each row, so the count covers this row alone. Its
        // destructor clears the log listener, which is why two of these should not overlap.
        LogLines log;
        const auto step = StoryStep::fromJSON(Value::parse(c.in));
        EXPECT_EQ(step->toJSON().dump(), c.out);
        EXPECT_EQ(log.count(c.key), 1u) << log.all();
    }
    // The focus row again, for the two wrong keys the table did not count: each gives one line of
    // its own, and the unreadable zoom falls back to 1.
    LogLines log;
    const auto focus = read<match3::StoryStepTrackFocus>(R"({"t":"f","i":7,"z":"near","s":[1]})");
    EXPECT_EQ(focus->zoom, 1);
    EXPECT_EQ(log.count("\"z\""), 1u);
    EXPECT_EQ(log.count("\"s\""), 1u);
}

// Reading and writing rank the selectors differently: identifier() prefers the id, while
// selectType() and toJSON() prefer the group, then the file. A step holding all three is therefore
// looked up as tree#1 but written as market.
TEST(StoryStep, ATrackStepTargetsItsIdFirstAndWritesOneSelector) {
    const auto step = read<match3::StoryStepTrackFocus>(R"({"t":"f","i":"tree#1","g":"market","f":"tree","z":0})");
    EXPECT_EQ(step->zoom, 1);
    EXPECT_EQ(step->identifier(), "tree#1");
    EXPECT_EQ(step->selectType(), "group");
    EXPECT_EQ(step->toJSON().dump(), R"({"t":"f","g":"market"})");
    EXPECT_TRUE(step->state.is_null()) << "a focus step read without a state has none";
    // The id is still set here, yet the file is chosen, which shows that the id comes last when
    // writing.
    step->group.clear();
    EXPECT_EQ(step->selectType(), "file");
    EXPECT_EQ(step->toJSON().dump(), R"({"t":"f","f":"tree"})");
    // With id and group both empty, identifier() falls through to the file.
    step->id.clear();
    EXPECT_EQ(step->identifier(), "tree");

    EXPECT_EQ(match3::StoryStepTrack::getZoomMinDistance(*step), 0u);
    EXPECT_EQ(match3::StoryStepTrack::getZoomMinDistance(match3::StoryStepTrackAnimation()), 200u);
}

TEST(StoryStep, OnlyTrackStepsInSequenceAfterRequireFocus) {
    for (const char* sequence : {"after", "with", "start", "end", "later"}) {
        SCOPED_TRACE(sequence);
        const Value track{{"t", "a"}, {"i", "tree#1"}, {"sq", sequence}};
        // The std::string is needed: comparing two const char pointers would compare addresses,
        // not text.
        const bool after = sequence == std::string("after");
        EXPECT_EQ(StoryStep::fromJSON(track)->requiresFocus(), after);
        EXPECT_EQ(StoryStep::fromJSON(track)->sequence, sequence);
        // A black step never requires focus here, even in sequence "after", so the class matters
        // as well as the sequence.
        EXPECT_FALSE(StoryStep::fromJSON(Value{{"t", "b"}, {"sq", sequence}})->requiresFocus());
    }
    // An empty sequence reads like a missing one. Below it, a step without a target uses its type
    // as its identifier.
    EXPECT_EQ(StoryStep::fromJSON(Value{{"sq", ""}})->sequence, "after");
    EXPECT_EQ(StoryStep::fromJSON(Value{{"t", "s"}})->identifier(), "s");
}

TEST(StoryStep, ACloneOfABlackStepKeepsItsDelay) {
    const char* json = R"({"t":"b","k":"Later"})";
    const auto black = read<match3::StoryStepBlack>(json);
    EXPECT_EQ(black->key, "Later");
    // The delay is absent from the JSON, so comparing dumps would not reveal a clone that lost it;
    // it has to be checked as a field on both steps.
    EXPECT_EQ(black->delayNext, 1.5);
    EXPECT_EQ(black->toJSON().dump(), json);
    const auto copy = black->clone();
    // Compares the pointers: the clone must be a separate object, still of the black class.
    EXPECT_NE(copy, black);
    EXPECT_NE(std::dynamic_pointer_cast<match3::StoryStepBlack>(copy), nullptr);
    EXPECT_EQ(copy->delayNext, 1.5);
    EXPECT_EQ(copy->paragraph, nullptr);
    EXPECT_EQ(copy->toJSON().dump(), json);
    EXPECT_EQ(StoryStep::fromJSON(Value::object())->delayNext, 0);
}

// A short code is the character's number, an underscore and the expression's number: in 5_5 the
// first 5 is the grocer and the second is blushing, while 0_1 is the happy hero.
TEST(StoryStepDialogue, ShortCodesReadAsParticipantsAndWriteBack) {
    const auto step = read<StoryStepDialogue>(R"({"tk":"5_5","l":"0_1","r":"5_5"})");
    EXPECT_EQ(step->talking, "grocer_blushing");
    EXPECT_EQ(step->left, (std::vector<std::string>{"hero_happy"}));
    EXPECT_EQ(step->right, (std::vector<std::string>{"grocer_blushing"}));
    EXPECT_EQ(step->character(), "grocer");
    EXPECT_EQ(step->toJSON().dump(), R"({"tk":"5_5","l":"0_1","r":"5_5"})");

    // The hero has no expression 9 and there is no character 99; both read as hero_normal, just as
    // a missing or empty "tk" does.
    for (const char* talking : {R"({"tk":"0_9"})", R"({"tk":"99_0"})", R"({})", R"({"tk":""})"})
        EXPECT_EQ(read<StoryStepDialogue>(talking)->talking, "hero_normal") << talking;

    // An unknown code and the gap between two commas each become hero_normal instead of being
    // dropped, so four entries stay four and keep their positions.
    const auto side = read<StoryStepDialogue>(R"({"l":"0_1,99_9,,2_5"})");
    EXPECT_EQ(side->left, (std::vector<std::string>{"hero_happy", "hero_normal", "hero_normal", "mayor_blushing"}));
}

TEST(StoryStepDialogue, TheTalkingCharactersEntryIsWrittenElseTheFirstOne) {
    StoryStepDialogue step;
    step.left = {"hero_happy"};
    step.right = {"chef_sad"};
    // A bare character name is enough: the participant with that character supplies the
    // expression, so chef finds chef_sad and writes 4_2.
    step.talking = "chef";
    EXPECT_EQ(step.toJSON()["tk"], "4_2");
    // The mayor takes no part, so the first left entry is written, and once the left side is
    // empty, the first right one.
    step.talking = "mayor";
    EXPECT_EQ(step.toJSON()["tk"], "0_1");
    step.left.clear();
    EXPECT_EQ(step.toJSON()["tk"], "4_2");

    // Without participants no "tk" is written, so the talking character does not survive the round
    // trip and reads back as hero_normal.
    StoryStepDialogue empty;
    empty.talking = "chef_sad";
    EXPECT_EQ(empty.toJSON().dump(), R"({"l":"","r":""})");
    const auto back = StoryStep::fromJSON(empty.toJSON());
    const auto& dialogue = dynamic_cast<const StoryStepDialogue&>(*back);
    EXPECT_TRUE(dialogue.left.empty());
    EXPECT_TRUE(dialogue.right.empty());
    EXPECT_EQ(dialogue.talking, "hero_normal");
}

TEST(StoryStepDialogue, ParticipantCodesSplitAtTheirFirstUnderscore) {
    EXPECT_EQ(StoryStepDialogue::getParticipantCharacter("grocer_blushing"), "grocer");
    EXPECT_EQ(StoryStepDialogue::getParticipantExpression("grocer_blushing"), "blushing");
    EXPECT_EQ(StoryStepDialogue::getParticipantCharacter("chef"), "chef");
    // No underscore gives nullopt, while a trailing one gives an empty string; callers can tell
    // the two apart. With a second underscore, as in a_b_c, the expression ends there and is b.
    EXPECT_EQ(StoryStepDialogue::getParticipantExpression("chef"), std::nullopt);
    EXPECT_EQ(StoryStepDialogue::getParticipantExpression("a_b_c"), "b");
    EXPECT_EQ(StoryStepDialogue::getParticipantExpression("a_"), "");
}

TEST(StoryStepSound, VolumeAndSoundAreWrittenOnlyAsNeeded) {
    match3::StoryStepSound sound;
    EXPECT_EQ(sound.toJSON().dump(), R"({"t":"s","so":null})");
    sound.sound = "track/bell";
    sound.volume = 0.5;
    EXPECT_EQ(sound.toJSON().dump(), R"({"t":"s","so":"track/bell","v":0.5})");
    sound.volume = 1;
    EXPECT_EQ(sound.toJSON().dump(), R"({"t":"s","so":"track/bell"})");
    // A volume of 0 reads as 1, the same value that toJSON() leaves out.
    EXPECT_EQ(read<match3::StoryStepSound>(R"({"t":"s","v":0})")->volume, 1);
}

TEST(StoryStepTrackAnimation, UpdateDropsEmptiedAttributes) {
    const auto step = read<match3::StoryStepTrackAnimation>(R"({"t":"a","i":"fox#1","s":{"x":10,"y":20}})");
    // The zero removes x instead of storing it, and the new key goes behind the ones already
    // there, hence y before a.
    step->update(Value{{"a", "idle"}, {"x", 0}});
    EXPECT_EQ(step->state.dump(), R"({"y":20,"a":"idle"})");
    // False, an empty string, null and NaN count as empty and add no key. The text "0" is not
    // empty and stays, as does true.
    step->update(Value{{"v", false},
                       {"file", ""},
                       {"pi", nullptr},
                       {"z", std::numeric_limits<double>::quiet_NaN()},
                       {"l", "0"},
                       {"f", true}});
    EXPECT_EQ(step->state.dump(), R"({"y":20,"a":"idle","l":"0","f":true})");
    // A missing state becomes an empty object for an animation step, where a focus step keeps
    // null.
    EXPECT_EQ(read<match3::StoryStepTrackAnimation>(R"({"t":"a"})")->state, Value::object());
}

TEST(StoryStepTrackAnimation, OnlyANamedAnimationOnceWaitRequiresWaiting) {
    struct Case {
        const char* state;
        bool wait;
    };
    // Both parts are needed: a non-empty "a" and the mode once_wait. An empty name counts as no
    // animation.
    const Case cases[] = {
        {R"({"a":"idle","am":"once_wait"})", true},
        {R"({"a":"idle","am":"once"})", false},
        {R"({"am":"once_wait"})", false},
        {R"({"a":"","am":"once_wait"})", false},
        {R"({"a":"idle"})", false},
    };
    for (const Case& c : cases) {
        match3::StoryStepTrackAnimation step;
        step.state = Value::parse(c.state);
        EXPECT_EQ(step.requiresWait(), c.wait) << c.state;
    }
    match3::StoryStepTrackAnimation step;
    step.state = Value{{"file", "track\\images\\tree"}};
    EXPECT_EQ(step.file(), "track\\images\\tree");
}

TEST(DataCharacters, FortyNineCodesInCharacterOrder) {
    const auto& list = DataCharacters::EXPRESSIONS_FULL_LIST();
    ASSERT_EQ(list.size(), 49u);
    EXPECT_EQ(list.front(), DataCharacters::EXPRESSIONS_FULL_DEFAULT);
    EXPECT_EQ(list.front(), "hero_normal");
    EXPECT_EQ(list.back(), "girl_crying");
    const auto at = [&](const char* code) { return std::find(list.begin(), list.end(), code) - list.begin(); };
    // The list order is not the order of the short numbers: grocer_blushing is 5_5 yet stands
    // before grocer_puzzled, 5_3.
    EXPECT_LT(at("grocer_blushing"), at("grocer_puzzled"));
    EXPECT_EQ(DataCharacters::ALL().size(), 11u);
    EXPECT_EQ(DataCharacters::ALL().front(), DataCharacters::HERO);
    EXPECT_EQ(DataCharacters::ALL()[7], "critique");

    EXPECT_EQ(DataCharacters::getShortCharacterExpression("grocer_blushing"), "5_5");
    EXPECT_EQ(DataCharacters::getShortCharacterExpression("grocer_puzzled"), "5_3");
    EXPECT_EQ(DataCharacters::getShortCharacterExpression("girl_crying"), "10_9");
    // The girl's 10_9 shows that 9 is crying, but the hero lacks that expression, so no short code
    // exists.
    EXPECT_EQ(DataCharacters::getShortCharacterExpression("hero_crying"), std::nullopt);
    EXPECT_EQ(DataCharacters::getFullCharacterExpression("7_7"), "critique_surprised");
    EXPECT_EQ(DataCharacters::getFullCharacterExpression(""), "hero_normal");
    // The short code is dereferenced unchecked, so every listed code must have one, and it must
    // lead back to the same full code.
    for (const auto& code : list)
        EXPECT_EQ(DataCharacters::getFullCharacterExpression(*DataCharacters::getShortCharacterExpression(code)), code);
}

} // namespace
