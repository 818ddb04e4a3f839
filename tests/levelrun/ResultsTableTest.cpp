// Every sample level played by the move search for seeds 1 to 20 ends as the checked-in table
// says: the same exit code, result line and final hash. A change to the engine that is meant to
// be invisible (a faster scan, a cheaper search) must leave every row as it stands; a change
// that is meant to alter play writes the table again with scripts/level-results.
#include "levelrun/LevelRunSupport.h"
#include "levelrun/Runner.h"
#include "match3/controller/game/CFall.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/seams/NullVCGem.h"
#include "match3/controller/game/trigger/CTrigger.h"
#include "orvane/utils/Value.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using levelrun_test::levelrun;
using levelrun_test::lines;

constexpr int SEEDS = 20;

struct Row {
    int seed = 0;
    int code = 0;
    std::string hash;
    std::string result;
};

// Rows by level path, relative to the source root.
using Table = std::map<std::string, std::vector<Row>>;

const Table& table() {
    static const Table rows = [] {
        Table out;
        std::ifstream in(testsupport::fixturesRoot() / "results" / "auto-200.txt");
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream fields(line);
            std::string level;
            Row row;
            fields >> level >> row.seed >> row.code >> row.hash;
            std::getline(fields >> std::ws, row.result);
            out[level].push_back(row);
        }
        return out;
    }();
    return rows;
}

std::vector<std::string> levels() {
    std::vector<std::string> out;
    for (const auto& [level, rows] : table())
        out.push_back(level);
    return out;
}

std::string relative(const std::string& path) {
    return std::filesystem::relative(path, testsupport::sourceRoot()).generic_string();
}

TEST(ResultsTable, CoversEverySampleLevelWithEachSeed) {
    std::set<std::string> documents;
    for (const auto& path : levelrun_test::contentLevels())
        documents.insert(relative(path));
    for (const auto& path : levelrun_test::fixtures())
        documents.insert(relative(path));
    std::set<std::string> listed;
    for (const auto& [level, rows] : table()) {
        listed.insert(level);
        std::vector<int> seeds;
        for (const Row& row : rows)
            seeds.push_back(row.seed);
        std::vector<int> expected;
        for (int seed = 1; seed <= SEEDS; ++seed)
            expected.push_back(seed);
        EXPECT_EQ(seeds, expected) << level;
    }
    EXPECT_EQ(listed, documents);
}

class ResultsTableLevel : public testing::TestWithParam<std::string> {};

TEST_P(ResultsTableLevel, PlaysAsTheTableSays) {
    const std::string& level = GetParam();
    for (const Row& row : table().at(level)) {
        SCOPED_TRACE(level + " --seed " + std::to_string(row.seed));
        const auto outcome = levelrun({(testsupport::sourceRoot() / level).string(), "--seed", std::to_string(row.seed),
                                       "--auto", "200", "--print", "result", "--print", "hash"});
        EXPECT_EQ(outcome.code, row.code) << outcome.err;
        EXPECT_EQ(lines(outcome.out), (std::vector<std::string>{"result " + row.result, "hash " + row.hash}));
    }
}

// With every scan of the viewport compared against one over every cell, and every step the fall
// skips checked, a change the board did not record would stop the play with an error; the play
// itself stays as the table says.
TEST_P(ResultsTableLevel, PlaysTheSameWithTheChangeTrackingChecked) {
    const std::string& level = GetParam();
    std::ifstream in(testsupport::sourceRoot() / level);
    const orvane::Value document = orvane::Value::parse(in);
    for (const Row& row : table().at(level)) {
        if (row.seed > 3)
            break;
        SCOPED_TRACE(level + " --seed " + std::to_string(row.seed));
        levelrun::Options options;
        options.seed = static_cast<std::uint64_t>(row.seed);
        levelrun::Runner runner(options);
        runner.build(document);
        runner.run().ctrigger->checkScans = true;
        runner.run().cfall->checkRest = true;
        if (runner.startPlay() == levelrun::Runner::Start::PLAYING)
            runner.playAuto(200, levelrun::Options::Pick::Best);
        EXPECT_EQ(runner.errors(), std::vector<std::string>{});
        EXPECT_EQ(runner.hash(), row.hash);
    }
}

// Views that take their time: a swap slides, a gem appears, takes its damage and dies over
// several frames, so the gems' states change between scans and steps.
class SlowVCGem : public match3::NullVCGem {
public:
    using NullVCGem::NullVCGem;
    std::shared_ptr<rt::Animatable> playMoveAccepted(const std::vector<match3::Cell*>& cells,
                                                     const match3::Trigger*) override {
        return cells.empty() ? nullptr : lasting(0.1);
    }
    std::shared_ptr<rt::Animatable> playSpawn(match3::Gem&) override { return lasting(0.08); }
    match3::PlayResult playDamaged(match3::Gem&) override { return match3::PlayResult::of(lasting(0.05)); }
    match3::PlayResult playDeath(match3::Gem&) override { return match3::PlayResult::of(lasting(0.12)); }

private:
    static std::shared_ptr<rt::Animatable> lasting(double seconds) {
        static int target = 0;
        auto tween = std::make_shared<rt::Tween>(&target, seconds);
        rt::Loop::current().juggler().add(tween);
        return tween;
    }
};

TEST_P(ResultsTableLevel, PlaysWithViewsThatTakeTimeAndTheChangeTrackingChecked) {
    const std::string& level = GetParam();
    std::ifstream in(testsupport::sourceRoot() / level);
    const orvane::Value document = orvane::Value::parse(in);
    for (std::uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE(level + " --seed " + std::to_string(seed));
        levelrun::Options options;
        options.seed = seed;
        levelrun::Runner runner(options);
        runner.build(document);
        runner.run().vcgem = std::make_shared<SlowVCGem>(runner.run());
        runner.run().ctrigger->checkScans = true;
        runner.run().cfall->checkRest = true;
        if (runner.startPlay() == levelrun::Runner::Start::PLAYING) {
            EXPECT_NE(runner.playAuto(60, levelrun::Options::Pick::Best), levelrun::Runner::Play::STUCK);
        }
        EXPECT_EQ(runner.errors(), std::vector<std::string>{});
    }
}

std::string testName(const testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (const char c : info.param)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Levels, ResultsTableLevel, testing::ValuesIn(levels()), testName);

} // namespace
