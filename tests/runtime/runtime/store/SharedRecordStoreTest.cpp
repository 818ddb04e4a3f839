/*
 * Exercises SharedRecordStore through real files: records are opened, changed and flushed, and
 * then read back by a fresh store or as raw bytes through AppStorage. A fresh store matters
 * because an open record is handed out again as the same object, without showing what is on disk.
 * The last test forks writers and kills them to check that a flush replaces the file as a whole.
 */
#include "runtime/store/SharedRecordStore.h"
#include "common/TempDir.h"
#include "runtime/random/Random.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using testing_support::TempDir;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// Returns the code of the StorageError that the call throws. When nothing is thrown the failure is
// already recorded, and Io merely completes the function; no caller here expects it.
rt::StorageError::Code codeOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const rt::StorageError& e) {
        return e.code();
    }
    ADD_FAILURE() << "no StorageError";
    return rt::StorageError::Code::Io;
}

TEST(SharedRecordStore, FlushedRecordsReadBackInOrderAndOpenGivesOneObject) {
    TempDir dir;
    rt::AppStorage storage(dir.path());
    {
        rt::SharedRecordStore store(storage);
        auto rec = store.open("game_1");
        EXPECT_EQ(rec->data(), Json::object());
        // Comparing the shared pointers checks identity, not equal contents: both callers must see
        // each other's changes.
        EXPECT_EQ(store.open("game_1"), rec);
        rec->data()["zeta"] = 1;
        rec->data()["alpha"] = {{"lives", 5}, {"t", "\xC3\xA9"}};
        // No pointer to this record is kept here, so the change reaches the disk only if the store
        // itself still holds the record when flushAll runs.
        store.open("sounds")->data()["on"] = false;
        store.flushAll();
    }
    rt::SharedRecordStore again(storage);
    const Json& d = again.open("game_1")->data();
    // The keys come back in insertion order, zeta before alpha, which a sorting JSON type would
    // not give.
    EXPECT_EQ(d.dump(), R"({"zeta":1,"alpha":{"lives":5,"t":"é"}})");
    EXPECT_EQ(again.open("sounds")->data(), (Json{{"on", false}}));
    EXPECT_EQ(storage.read("shared/game_1.json").value_or(""), d.dump());
}

TEST(SharedRecordStore, BrokenFileIsReportedAndKept) {
    TempDir dir;
    rt::AppStorage storage(dir.path());
    // The explicit length 8 keeps the NUL and the closing brace after it. The list also has valid
    // JSON that is no object, since a record must be one.
    const std::vector<std::string> broken = {
        "{", "", "[1,2]", "\"text\"", "{\"a\":1} trailing", "{\"a\":\"\xff\"}", std::string("{\"a\":1\0}", 8)};
    for (const auto& bytes : broken) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        storage.write("shared/p.json", bytes);
        // Each round needs its own store, so that the outcome comes from the bytes just written.
        rt::SharedRecordStore store(storage);
        try {
            store.open("p");
            ADD_FAILURE() << "a broken record opened";
        } catch (const rt::StorageError& e) {
            EXPECT_EQ(e.code(), rt::StorageError::Code::Broken);
            EXPECT_NE(std::string(e.what()).find("\"p\""), std::string::npos) << e.what();
        }
        EXPECT_EQ(storage.read("shared/p.json"), bytes);
        // One broken file must not stop the other records of the same store from opening.
        EXPECT_NO_THROW(store.open("other"));
    }
}

TEST(SharedRecordStore, RecordsPastTheLimitsAreBroken) {
    TempDir dir;
    rt::AppStorage storage(dir.path());
    // The object is the first level and each array adds one: nested(3) gives {"a":[["[[{"]]},
    // three levels deep.
    const auto nested = [](std::size_t depth) {
        // The outer object, then arrays; a bracket inside a text is no nesting.
        return "{\"a\":" + std::string(depth - 1, '[') + "\"[[{\"" + std::string(depth - 1, ']') + "}";
    };
    storage.write("shared/deepest.json", nested(rt::SharedRecordStore::maxDepth));
    storage.write("shared/deeper.json", nested(rt::SharedRecordStore::maxDepth + 1));
    rt::SharedRecordStore store(storage);
    EXPECT_TRUE(store.open("deepest")->data().is_object());
    try {
        store.open("deeper");
        ADD_FAILURE() << "a record nested past the limit opened";
    } catch (const rt::StorageError& e) {
        EXPECT_EQ(e.code(), rt::StorageError::Code::Broken);
        EXPECT_NE(std::string(e.what()).find("nesting deeper than 64 levels"), std::string::npos) << e.what();
    }
    EXPECT_EQ(storage.read("shared/deeper.json"), nested(rt::SharedRecordStore::maxDepth + 1));

    // Builds a flat object with distinct keys, as repeated ones could merge: members(2) gives
    // {"k0":1,"k1":1}.
    const auto members = [](std::size_t count) {
        std::string text = "{";
        for (std::size_t i = 0; i < count; ++i)
            text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
        return text + "}";
    };
    storage.write("shared/largest.json", members(rt::SharedRecordStore::maxMembers));
    storage.write("shared/larger.json", members(rt::SharedRecordStore::maxMembers + 1));
    EXPECT_EQ(store.open("largest")->data().size(), rt::SharedRecordStore::maxMembers);
    EXPECT_EQ(codeOf([&] { store.open("larger"); }), rt::StorageError::Code::Broken);
}

TEST(SharedRecordStore, DataThatCannotBeWrittenLeavesTheFileAsItWas) {
    TempDir dir;
    rt::AppStorage storage(dir.path());
    rt::SharedRecordStore store(storage);
    auto rec = store.open("r");
    rec->data()["v"] = 1;
    rec->flush();
    const std::string before = storage.read("shared/r.json").value();
    // The three values are an array, a text with a cut-off UTF-8 sequence and null. Flushing must
    // refuse them before touching the file.
    for (Json bad : {Json::array({1}), Json{{"s", "\xC3"}}, Json(nullptr)}) {
        rec->data() = bad;
        // The failure message dumps with the replace handler, because the default one would throw
        // on the broken UTF-8.
        EXPECT_EQ(codeOf([&] { rec->flush(); }), rt::StorageError::Code::Invalid)
            << bad.dump(-1, ' ', false, Json::error_handler_t::replace);
        EXPECT_EQ(storage.read("shared/r.json"), before);
    }
}

TEST(SharedRecordStore, ClearDeletesTheFileAndNamesMustBePlainFileNames) {
    TempDir dir;
    rt::AppStorage storage(dir.path());
    rt::SharedRecordStore store(storage);
    auto rec = store.open("r");
    rec->data()["v"] = 1;
    rec->flush();
    rec->clear();
    EXPECT_EQ(rec->data(), Json::object());
    EXPECT_FALSE(storage.exists("shared/r.json"));
    // A new store has to look at the disk, so this shows that the cleared record does not come
    // back.
    EXPECT_EQ(rt::SharedRecordStore(storage).open("r")->data(), Json::object());
    for (const char* name : {"", "a/b", "..", "x\n"}) {
        EXPECT_EQ(codeOf([&] { store.open(name); }), rt::StorageError::Code::BadName) << name;
    }
}

// The letter repeats every 26 generations, so 1 and 27 both fill with 'b'; gen and tail still tell
// them apart.
Json copyOf(long generation) {
    // Large enough that a kill often lands inside the write; every part tells its generation.
    return Json{{"gen", generation},
                {"payload", std::string(100000, static_cast<char>('a' + generation % 26))},
                {"tail", generation}};
}

// Rebuilds the whole copy from its gen and compares, so a file mixing parts of two generations
// fails. The type is checked first because get<long> throws on a value that is not a number.
bool consistent(const Json& d) {
    if (!d.contains("gen") || !d["gen"].is_number_integer())
        return false;
    const long g = d["gen"].get<long>();
    return d == copyOf(g);
}

TEST(SharedRecordStore, KilledWriterLeavesTheOldOrTheNewCopy) {
    TempDir dir;
    rt::AppStorage storage(dir.path());
    {
        rt::SharedRecordStore store(storage);
        auto rec = store.open("game_1");
        rec->data() = copyOf(0);
        rec->flush();
    }
    rt::Random random(20240611);
    int interrupted = 0;
    long lastGeneration = 0;
    for (int round = 0; round < 80; ++round) {
        // The pipe lets the child report that its record is open, so the delay before the kill
        // falls in the write loop and not in the start-up.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                ::close(ready[0]);
                // The child leaves only through _exit or the kill, so it never runs the
                // destructors of its copies of the parent's objects, such as the temporary folder.
                rt::SharedRecordStore store(storage);
                auto rec = store.open("game_1");
                const char go = 1;
                if (::write(ready[1], &go, 1) != 1)
                    ::_exit(4);
                // Continues from the generation found on disk, so the numbers keep rising over the
                // rounds and a lost copy can be noticed.
                for (long g = rec->data()["gen"].get<long>() + 1;; ++g) {
                    rec->data() = copyOf(g);
                    rec->flush();
                }
            } catch (...) {
                ::_exit(3);
            }
        }
        // Kill at a random point of the write loop, timed from the moment the record is open.
        ::close(ready[1]);
        char go = 0;
        // With the parent's write end closed, a child that dies early makes this read return 0
        // instead of blocking forever.
        const bool started = ::read(ready[0], &go, 1) == 1;
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(random.next() * 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that left by itself, with code 3 or 4, was not signalled, and its round would
        // prove nothing.
        ASSERT_TRUE(started && WIFSIGNALED(status)) << "the writer stopped by itself with " << status;

        // This must look before the next store is constructed, as that removes the temporaries
        // being counted. The break counts a round at most once.
        for (const auto& entry : fs::directory_iterator(dir.path() / "shared")) {
            if (rt::AppStorage::isTemporary(entry.path().filename().string())) {
                ++interrupted;
                break;
            }
        }
        rt::SharedRecordStore store(storage); // also clears what the killed writer left
        std::shared_ptr<rt::SharedRecord> rec;
        ASSERT_NO_THROW(rec = store.open("game_1")) << "round " << round;
        ASSERT_TRUE(consistent(rec->data())) << "round " << round;
        const long g = rec->data()["gen"].get<long>();
        // Equality is allowed, because the kill may land before the first new flush has finished.
        ASSERT_GE(g, lastGeneration) << "a flushed copy was lost";
        lastGeneration = g;
        std::size_t files = 0;
        for (auto it = fs::directory_iterator(dir.path() / "shared"); it != fs::directory_iterator(); ++it)
            ++files;
        EXPECT_EQ(files, 1u);
    }
    // Guards the test itself: some kills must have hit a write in progress.
    EXPECT_GT(interrupted, 0);
    // Generation 0 came from the parent, so a higher one proves that a child's flush reached the
    // file.
    EXPECT_GT(lastGeneration, 0);
}

} // namespace
