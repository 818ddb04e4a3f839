/*
 * Tests a named JSON record kept in a shared store, and a variant that adds a numbered mirror
 * file. Saves are either delayed, so that several share one write, or made within the call by
 * save(false). The fixture puts a store over a temporary folder and drives time by hand, so a test
 * can look at the files before and after a timer fires. For the mirrored record, load() picks the
 * newer of the two copies by its generation number, and each save writes both with the next
 * number.
 */
#include "orvane/utils/LocalData.h"
#include "orvane/loading/LocalDataDisk.h"

#include "common/ManualLoop.h"
#include "common/PromiseOutcome.h"
#include "common/TempDir.h"
#include "runtime/store/StorageError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sys/stat.h>

using orvane::LocalData;
using orvane::LocalDataDisk;
using orvane::Promise;
using orvane::Reason;
using orvane::Value;

namespace {

using testing_support::Outcome;
using testing_support::watch;

// Gives each test its own folder, storage and store, and installs that store as the shared one
// that records use.
class LocalDataTest : public ::testing::Test {
protected:
    LocalDataTest() : storage(dir.path()), store(std::make_shared<rt::SharedRecordStore>(storage)) {
        LocalData::setSharedStore(store);
    }
    // The destructor body runs before the members are destroyed, so the shared store is withdrawn
    // while the storage it was built on still exists.
    ~LocalDataTest() override { LocalData::setSharedStore(nullptr); }

    // Reads the file itself, not the store, so a check sees what really reached the disk. A
    // missing file gives nullopt; text that is not JSON throws.
    std::optional<Value> stored(const std::string& file) const {
        auto bytes = storage.read(file);
        if (!bytes)
            return std::nullopt;
        return Value::parse(*bytes);
    }
    // A new store over the same folder, as after a restart.
    void restart() {
        store = std::make_shared<rt::SharedRecordStore>(storage);
        LocalData::setSharedStore(store);
    }
    // Outcomes arrive through the loop, so it is flushed until a value or a reason is there. After
    // 100 rounds it gives up without an error, and the caller's own check then fails.
    template <class T> void settle(const std::shared_ptr<Outcome<T>>& outcome) {
        for (int i = 0; i < 100 && !outcome->value && !outcome->reason; ++i)
            loop.flush();
    }
    // Makes the file impossible to replace: a folder with something inside stands in its place.
    void block(const std::string& file) {
        // The file has to go first, because a folder cannot be created where a file stands.
        storage.remove(file);
        std::filesystem::create_directories(storage.pathOf(file) / "x");
    }

    // Order matters here: storage is built from dir and store from storage, and destruction runs
    // the other way round, with the loop going last.
    testing_support::ManualLoop loop;
    testing_support::TempDir dir;
    rt::AppStorage storage;
    std::shared_ptr<rt::SharedRecordStore> store;
};

TEST_F(LocalDataTest, SavesWithin10msShareOnePromiseAndOneWriteOfTheLatestData) {
    LocalData record("sounds");
    record.data()["on"] = true;
    auto first = record.save();
    loop.advance(5);
    record.data()["volume"] = 0.5;
    auto second = record.save();
    EXPECT_TRUE(first == second);
    // The second save came at 5 ms but does not extend the wait: nothing is on disk at 9.9 ms, and
    // the write comes at 10 ms, counted from the first save.
    loop.advance(4.9);
    EXPECT_FALSE(storage.exists("shared/sounds.json"));
    auto outcome = watch(first);
    loop.advance(0.1);
    EXPECT_EQ(stored("shared/sounds.json"), (Value{{"on", true}, {"volume", 0.5}}));
    settle(outcome);
    EXPECT_EQ(outcome->value, true);

    EXPECT_FALSE(record.save() == first) << "a save after the write starts a new wait";

    LocalData again("sounds");
    EXPECT_EQ(again.data(), (Value{{"on", true}, {"volume", 0.5}}));
}

TEST_F(LocalDataTest, ASynchronousSaveWritesNowAndServesThePendingOne) {
    LocalData record("rating");
    record.data()["asked"] = 3;
    auto pending = watch(record.save());
    // This writes before it returns, so the file is checked without advancing the loop. The write
    // also settles the earlier delayed save and leaves no timer behind.
    auto now = watch(record.save(false));
    EXPECT_EQ(stored("shared/rating.json"), (Value{{"asked", 3}}));
    settle(pending);
    settle(now);
    EXPECT_EQ(pending->value, true);
    EXPECT_EQ(now->value, true);
    EXPECT_EQ(loop.loop().timerCount(), 0u);
}

TEST_F(LocalDataTest, AFailedWriteIsReportedAndKeepsThePreviousCopy) {
    LocalData record("payments");
    record.data()["pending"] = "order-1";
    record.save(false);
    // The byte 0xff cannot occur in UTF-8, so this data cannot be turned into JSON text.
    record.data()["pending"] = "\xff not text";
    auto now = watch(record.save(false));
    auto later = watch(record.save());
    loop.advance(10);
    settle(now);
    settle(later);
    // The two kinds of save report the same failure differently: the immediate one resolves to
    // false, the delayed one rejects with a StorageError.
    EXPECT_EQ(now->value, false);
    ASSERT_TRUE(later->reason);
    EXPECT_NE(later->reason->as<rt::StorageError>(), nullptr) << later->reason->toString();
    EXPECT_EQ(stored("shared/payments.json"), (Value{{"pending", "order-1"}}));

    block("shared/payments.json");
    record.data()["pending"] = "order-2";
    auto blocked = watch(record.save(false));
    settle(blocked);
    EXPECT_EQ(blocked->value, false);
}

TEST_F(LocalDataTest, ABrokenStoredRecordLeavesTheDataEmptyAndTheFileUntouched) {
    storage.write("shared/privacy.json", "{broken");
    LocalData record("privacy");
    EXPECT_EQ(record.data(), Value::object());
    record.data()["accepted"] = true;
    // A save resolves to false here instead of replacing text that could not be read, so the
    // stored bytes survive.
    auto saved = watch(record.save(false));
    settle(saved);
    EXPECT_EQ(saved->value, false);
    EXPECT_EQ(storage.read("shared/privacy.json").value_or(""), "{broken");
}

TEST_F(LocalDataTest, ClearGivesANewEmptyObjectAndAPendingSaveWritesIt) {
    LocalData record("ranking");
    record.data()["week"] = 12;
    record.save(false);
    record.data()["week"] = 13;
    auto pending = watch(record.save());
    // Holding the old object shows that clear() swaps in a new one instead of emptying the old:
    // week stays 13 for whoever still has it. The pending save takes the data when its timer
    // fires, so it writes the empty object.
    const std::shared_ptr<Value> old = record.dataObject();
    record.clear();
    EXPECT_EQ(*old, (Value{{"week", 13}}));
    EXPECT_EQ(record.data(), Value::object());
    EXPECT_NE(record.dataObject(), old);
    loop.advance(10);
    settle(pending);
    EXPECT_EQ(pending->value, true);
    EXPECT_EQ(stored("shared/ranking.json"), Value::object());
}

TEST_F(LocalDataTest, ARecordGoneWithASavePendingWritesItFirst) {
    {
        // The loop is never advanced in this test, so the write can only come from the record's
        // destruction. The timer must go with it, or it would fire for a record that no longer
        // exists.
        LocalData record("config2");
        record.data()["seen"] = 1;
        record.save();
    }
    EXPECT_EQ(stored("shared/config2.json"), (Value{{"seen", 1}}));
    EXPECT_EQ(loop.loop().timerCount(), 0u);
}

class LocalDataDiskTest : public LocalDataTest {
protected:
    // Waits for the load to settle and returns its outcome, so a test can go on with loaded data
    // or inspect the result.
    std::shared_ptr<Outcome<std::shared_ptr<Value>>> load(LocalDataDisk& record) {
        auto outcome = watch(record.load());
        settle(outcome);
        return outcome;
    }
};

TEST_F(LocalDataDiskTest, LoadTakesTheNewerCopyByItsGeneration) {
    // One pairing of mirror text and shared text, with the copy that should win and the generation
    // the record should then report.
    struct Case {
        const char* name;
        std::optional<std::string> file; // the mirror's text; none: no file
        std::string shared;
        bool fileWins;
        std::uint64_t generation;
    };
    // The mirror wins with a higher number, 8 against 7, or when the shared record is an empty
    // object. It loses when it is missing, broken, not an object or without a number. A shared
    // record that has data but no number wins even against 9, and the generation is then 0.
    const Case cases[] = {
        {"older", R"({"lives":1,"__id__":5})", R"({"lives":2,"__id__":7})", false, 7},
        {"newer", R"({"lives":1,"__id__":8})", R"({"lives":2,"__id__":7})", true, 8},
        {"unnumbered", R"({"lives":1,"__id__":9})", R"({"lives":2})", false, 0},
        {"lost", R"({"lives":1,"__id__":3})", "{}", true, 3},
        {"nofile", std::nullopt, R"({"lives":2,"__id__":4})", false, 4},
        {"broken", "{\"lives\":", R"({"lives":2,"__id__":1})", false, 1},
        {"notobject", "[1,2]", R"({"lives":2,"__id__":1})", false, 1},
        {"filenoid", R"({"lives":1})", R"({"lives":2,"__id__":6})", false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("game_") + c.name;
        const std::string mirror = "pwk." + name + ".json";
        storage.write("shared/" + name + ".json", c.shared);
        if (c.file)
            storage.write(mirror, *c.file);
        // The files were written behind the store's back, so a new store is made to start from
        // them.
        restart();
        LocalDataDisk record(name, "pwk");
        auto loaded = load(record);
        ASSERT_TRUE(loaded->value);
        // Both sides are pointers: load() hands out the record's own data object, not a copy.
        EXPECT_EQ(*loaded->value, record.dataObject());
        EXPECT_EQ(record.data(), (Value{{"lives", c.fileWins ? 1 : 2}}));
        EXPECT_EQ(record.generation(), c.generation);
        if (c.fileWins) {
            Value expected = {{"lives", 1}, {"__id__", c.generation}};
            EXPECT_EQ(stored("shared/" + name + ".json"), expected) << "the shared record is restored";
        }
        if (c.file) {
            EXPECT_EQ(storage.read(mirror), *c.file) << "loading never writes the mirror";
        }
    }
}

TEST_F(LocalDataDiskTest, SavesWriteBothCopiesWithTheNextGenerationAndTheDataNeverHoldsIt) {
    storage.write("shared/game_1.json", R"({"lives":5,"__id__":4})");
    restart();
    LocalDataDisk record("game_1", "pwk");
    load(record);
    record.data()["lives"] = 4;
    auto saved = watch(record.save());
    // The number lives in the record, not in its data, even while a save is pending; otherwise
    // callers would see a key they never set.
    EXPECT_FALSE(record.data().contains("__id__"));
    loop.advance(10);
    settle(saved);
    EXPECT_EQ(saved->value, true);
    // Generation 4 was loaded, so this save carries 5, and the same text goes to both copies.
    const Value expected = {{"lives", 4}, {"__id__", 5}};
    EXPECT_EQ(stored("pwk.game_1.json"), expected);
    EXPECT_EQ(stored("shared/game_1.json"), expected);
    EXPECT_EQ(record.data(), (Value{{"lives", 4}}));
    struct stat info {};
    ASSERT_EQ(::stat(storage.pathOf("pwk.game_1.json").c_str(), &info), 0);
    // The mirror is readable and writable by its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The number goes up to 6 although the data did not change.
    auto now = watch(record.save(false));
    settle(now);
    EXPECT_EQ(now->value, true);
    EXPECT_EQ(stored("pwk.game_1.json").value()["__id__"], 6);
    EXPECT_EQ(stored("shared/game_1.json").value()["__id__"], 6);
    EXPECT_FALSE(record.data().contains("__id__"));
}

TEST_F(LocalDataDiskTest, ALostSharedRecordIsRestoredFromTheMirror) {
    {
        LocalDataDisk record("game_1", "pwk");
        load(record);
        record.data()["login"] = "code";
        record.save(false);
    }
    storage.remove("shared/game_1.json");
    restart();
    LocalDataDisk record("game_1", "pwk");
    // Construction looks at the shared record alone; the mirror comes into play with load(), which
    // also writes the shared copy back.
    EXPECT_EQ(record.data(), Value::object());
    load(record);
    EXPECT_EQ(record.data(), (Value{{"login", "code"}}));
    EXPECT_EQ(stored("shared/game_1.json"), (Value{{"login", "code"}, {"__id__", 1}}));
}

TEST_F(LocalDataDiskTest, AFailedMirrorWriteRejectsTheSaveWhileTheSharedRecordIsWritten) {
    LocalDataDisk record("error", "pwk");
    load(record);
    block("pwk.error.json");
    record.data()["report"] = "trace";
    auto later = watch(record.save());
    loop.advance(10);
    settle(later);
    ASSERT_TRUE(later->reason);
    EXPECT_NE(later->reason->as<rt::StorageError>(), nullptr);
    // Unlike the plain record, the mirrored one rejects an immediate save too when its mirror
    // cannot be written. The shared copy ends at generation 2, because the failed delayed save had
    // already used 1.
    auto now = watch(record.save(false));
    settle(now);
    ASSERT_TRUE(now->reason);
    EXPECT_EQ(stored("shared/error.json"), (Value{{"report", "trace"}, {"__id__", 2}}));
}

TEST_F(LocalDataDiskTest, ClearDeletesTheMirrorAndAnEarlierWriteDoesNotBringTheDataBack) {
    LocalDataDisk record("game_1", "pwk");
    load(record);
    record.data()["lives"] = 3;
    record.save(false);
    record.data()["lives"] = 2;
    // This save is still waiting when clear() deletes the mirror. It resolves to true, yet must
    // not create the file again, or the next load would bring the old lives back.
    auto pending = watch(record.save());
    record.clear();
    loop.advance(10);
    settle(pending);
    EXPECT_EQ(pending->value, true);
    EXPECT_FALSE(storage.exists("pwk.game_1.json"));

    restart();
    LocalDataDisk reopened("game_1", "pwk");
    load(reopened);
    EXPECT_EQ(reopened.data(), Value::object());
}

TEST_F(LocalDataDiskTest, ARecordGoneWithWritesPendingMakesThemFirst) {
    {
        LocalDataDisk record("game_1", "pwk");
        load(record);
        record.data()["lives"] = 1;
        // No time passes after this delayed save, so both files must be written while the record
        // is destroyed.
        record.save();
    }
    EXPECT_EQ(stored("pwk.game_1.json"), (Value{{"lives", 1}, {"__id__", 1}}));
    EXPECT_EQ(stored("shared/game_1.json"), (Value{{"lives", 1}, {"__id__", 1}}));
}

} // namespace
