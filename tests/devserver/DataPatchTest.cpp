/*
 * Runs DataPatch::apply() over tables of stored state, patch and expected result, all written as
 * JSON text. A patch names just what changes: objects merge key by key, "--delete" removes an
 * entry, and "--l":1 marks an object whose other keys are list indexes. One suite compares the new
 * state, the other expects an ApiError with a fixed code and does not read expected.
 */
#include "devserver/DataPatch.h"
#include "devserver/ApiError.h"

#include <gtest/gtest.h>

namespace {

using devserver::DataPatch;
using Json = nlohmann::ordered_json;

struct Case {
    const char* name;
    const char* stored;
    const char* patch;
    const char* expected;
};

class DataPatchApplies : public testing::TestWithParam<Case> {};

TEST_P(DataPatchApplies, GivesTheClientsNewState) {
    const Case& c = GetParam();
    const Json stored = Json::parse(c.stored);
    // ordered_json compares objects together with their key order, so expected fixes the order
    // too. In orderKeptAroundDeletions, a keeps its first place with the value 9, b and d go, and
    // e is appended after c.
    EXPECT_EQ(DataPatch::apply(stored, Json::parse(c.patch)), Json::parse(c.expected));
    EXPECT_EQ(stored, Json::parse(c.stored)); // the stored state is not touched
}

// Deleting list items depends on what follows them. listShrunk drops indexes 2 and 3 at the end,
// so [1,2,3,4] becomes [1,2]; middleItemGoneWhileGrowing drops index 1 with items behind it, so a
// null holds the place and [1,2,3] becomes [1,null,3,4].
INSTANTIATE_TEST_SUITE_P(
    Differences, DataPatchApplies,
    testing::Values(Case{"listChange", R"({"a":1,"b":[1,2]})", R"({"b":{"1":3,"--l":1},"c":true})",
                         R"({"a":1,"b":[1,3],"c":true})"},
                    Case{"keyDeleted", R"({"a":1,"b":{"x":1,"y":2}})", R"({"b":{"y":"--delete"},"a":"--delete"})",
                         R"({"b":{"x":1}})"},
                    Case{"listShrunk", R"({"l":[1,2,3,4]})", R"({"l":{"2":"--delete","3":"--delete","--l":1}})",
                         R"({"l":[1,2]})"},
                    Case{"typeChange", R"({"v":[1,2],"w":{"a":1},"x":5})", R"({"v":{"k":1},"w":[3],"x":"five"})",
                         R"({"v":{"k":1},"w":[3],"x":"five"})"},
                    Case{"listGrows", R"({"l":[1]})", R"({"l":{"1":2,"2":{"z":1},"--l":1}})", R"({"l":[1,2,{"z":1}]})"},
                    Case{"middleItemGoneWhileGrowing", R"({"l":[1,2,3]})", R"({"l":{"1":"--delete","3":4,"--l":1}})",
                         R"({"l":[1,null,3,4]})"},
                    Case{"nestedInListItem", R"({"b":[{"type":"bomb","quantity":1}]})",
                         R"({"b":{"0":{"quantity":4},"--l":1}})", R"({"b":[{"type":"bomb","quantity":4}]})"},
                    Case{"deleteOfWhatIsGone", R"({"a":1})", R"({"z":"--delete"})", R"({"a":1})"},
                    Case{"orderKeptAroundDeletions", R"({"a":1,"b":2,"c":3,"d":4})",
                         R"({"b":"--delete","e":5,"a":9,"d":"--delete"})", R"({"a":9,"c":3,"e":5})"},
                    Case{"nullFilledWhole", R"({"a":null})", R"({"a":{"x":1}})", R"({"a":{"x":1}})"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

class DataPatchRefuses : public testing::TestWithParam<Case> {};

TEST_P(DataPatchRefuses, AsDataModified) {
    const Case& c = GetParam();
    try {
        DataPatch::apply(Json::parse(c.stored), Json::parse(c.patch));
        FAIL() << "applied";
    } catch (const devserver::ApiError& e) {
        EXPECT_EQ(e.code(), "dataMofidied");
    }
}

// A list patch fits only a stored list, and its new indexes must follow on without a gap: index 3
// on a list of one would leave 1 and 2 unfilled, whereas listGrows adds 1 and then 2. "01" is not
// taken for 1.
INSTANTIATE_TEST_SUITE_P(Misfits, DataPatchRefuses,
                         testing::Values(Case{"listPatchOnObject", R"({"l":{"a":1}})", R"({"l":{"0":2,"--l":1}})", ""},
                                         Case{"listPatchOnMissingKey", R"({})", R"({"l":{"0":2,"--l":1}})", ""},
                                         Case{"gapAfterStoredList", R"({"l":[1]})", R"({"l":{"3":2,"--l":1}})", ""},
                                         Case{"notAnIndex", R"({"l":[1]})", R"({"l":{"x":2,"--l":1}})", ""},
                                         Case{"leadingZeroIndex", R"({"l":[1,2]})", R"({"l":{"01":2,"--l":1}})", ""},
                                         Case{"wholeStateDeleted", R"({"a":1})", R"("--delete")", ""},
                                         Case{"wholeStateAsList", R"({"a":1})", R"({"0":1,"--l":1})", ""}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
