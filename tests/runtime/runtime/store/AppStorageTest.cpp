/*
 * Runs AppStorage on temporary folders and checks the outcome both through its own calls and
 * directly on the file system, where modes and left-over entries show. The tests cover refused
 * names, owner-only modes, replacement, failed writes and the removal of temporaries. The last
 * test goes through a fixture that saves and restores the environment variables it changes,
 * because those belong to the whole process.
 */
#include "runtime/store/AppStorage.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// The mask drops the file type bits that st_mode also carries, so the result compares directly
// with 0600 or 0700.
unsigned modeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

// Counts folders as well as files at every depth, but not the starting folder itself: a tree
// holding only busy/inner.txt gives 2.
std::size_t countEntries(const fs::path& p) {
    std::size_t n = 0;
    for (auto it = fs::recursive_directory_iterator(p); it != fs::recursive_directory_iterator(); ++it)
        ++n;
    return n;
}

TEST(AppStorage, RefusesNamesThatLeaveTheFolderOrHideCharacters) {
    TempDir dir;
    rt::AppStorage storage(dir.path() / "app");
    // The explicit length 3 keeps the NUL inside "a\0b"; built from the bare literal, the string
    // would end after "a" and test another name.
    const std::vector<std::string> refused = {
        "",   "/etc/passwd",          "..",   "../x",      "a/../b", "a/..", ".", "a/./b", "a//b",
        "a/", std::string("a\0b", 3), "a\nb", "tab\there", "a\x7f",
    };
    for (const auto& name : refused) {
        SCOPED_TRACE(testing::PrintToString(name));
        // A call that returns is recorded as a failure without ending the loop, so one run reports
        // each name that was wrongly accepted.
        auto expectRefused = [&](auto&& call) {
            try {
                call();
                ADD_FAILURE() << "accepted";
            } catch (const rt::StorageError& e) {
                EXPECT_EQ(e.code(), rt::StorageError::Code::BadName) << e.what();
            }
        };
        expectRefused([&] { storage.write(name, "x"); });
        expectRefused([&] { storage.read(name); });
        expectRefused([&] { storage.remove(name); });
    }
    // The folder's absence also shows that constructing the storage creates nothing on disk.
    EXPECT_FALSE(fs::exists(dir.path() / "app")) << "nothing may be created for a refused name";
    EXPECT_EQ(countEntries(dir.path()), 0u);
}

TEST(AppStorage, AcceptedNamesRoundTripWithOwnerOnlyModes) {
    TempDir dir;
    const mode_t previous = ::umask(0); // the modes must not depend on the umask
    rt::AppStorage storage(dir.path() / "data" / "app");
    const std::vector<std::string> names = {"file.json", "deep/er/file.bin", "a..b",
                                            ".hidden",   "sp ace",           "\xC3\xA9t\xC3\xA9"};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        // The two extra bytes, a NUL and one that is not valid UTF-8, show that contents are kept
        // as raw bytes and not as text.
        const std::string bytes = "bytes of " + name + std::string("\0\xff", 2);
        storage.write(name, bytes);
        EXPECT_EQ(storage.read(name), bytes);
        EXPECT_EQ(modeOf(storage.pathOf(name)), 0600u);
    }
    ::umask(previous);
    for (const fs::path& folder : {dir.path() / "data", dir.path() / "data/app", dir.path() / "data/app/deep",
                                   dir.path() / "data/app/deep/er"}) {
        EXPECT_EQ(modeOf(folder), 0700u) << folder;
    }
}

TEST(AppStorage, ReplacingLeavesNoTemporaryAndMissingFilesAreNotErrors) {
    TempDir dir;
    rt::AppStorage storage(dir.path());
    EXPECT_EQ(storage.read("r/none.json"), std::nullopt);
    EXPECT_FALSE(storage.remove("r/none.json"));
    storage.write("r/x.json", "old");
    storage.write("r/x.json", "new");
    EXPECT_EQ(storage.read("r/x.json"), "new");
    // The only entry is x.json: the second write took the place of the first and left nothing
    // beside it.
    EXPECT_EQ(countEntries(dir.path() / "r"), 1u);
    EXPECT_TRUE(storage.remove("r/x.json"));
    EXPECT_FALSE(storage.exists("r/x.json"));
}

TEST(AppStorage, FailedWriteKeepsWhatWasThereAndCleansUp) {
    TempDir dir;
    rt::AppStorage storage(dir.path());
    storage.write("busy/inner.txt", "kept");
    try {
        storage.write("busy", "would replace a folder");
        ADD_FAILURE() << "a folder was replaced by a file";
    } catch (const rt::StorageError& e) {
        EXPECT_EQ(e.code(), rt::StorageError::Code::Io) << e.what();
    }
    EXPECT_EQ(storage.read("busy/inner.txt"), "kept");
    // The two entries are the folder busy and its inner.txt.
    EXPECT_EQ(countEntries(dir.path()), 2u) << "the temporary file must be removed";
    EXPECT_THROW(storage.read("busy"), rt::StorageError);
}

TEST(AppStorage, TemporariesAreRecognisedAndRemoved) {
    TempDir dir;
    rt::AppStorage storage(dir.path());
    storage.write("s/game.json", "{}");
    // Only the name with the .tmp. part and suffix may go; the plain dot file written next must
    // survive the same sweep.
    storage.write("s/.game.json.tmp.Ab12Cd", "cut short");
    storage.write("s/.game.json", "not a temporary");
    storage.removeTemporaries("s");
    EXPECT_TRUE(storage.exists("s/game.json"));
    EXPECT_TRUE(storage.exists("s/.game.json"));
    EXPECT_FALSE(storage.exists("s/.game.json.tmp.Ab12Cd"));
}

class AppStorageHome : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {rt::AppStorage::dataHomeVariable, "XDG_DATA_HOME", "HOME"}) {
            const char* v = std::getenv(name);
            // The value is copied into a string, since a later setenv may invalidate the pointer
            // from getenv. An empty optional means unset, which TearDown must tell apart from a
            // variable set to "".
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    static void set(const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(AppStorageHome, FolderComesFromTheOverrideThenXdgThenHome) {
    struct Case {
        const char* own;
        const char* xdg;
        const char* home;
        const char* root;
    };
    // An empty override counts as unset, and a relative XDG_DATA_HOME is passed over in favour of
    // HOME. Only the HOME case adds .local/share before the application's name.
    const Case cases[] = {
        {"/tmp/own", "/x/data", "/home/u", "/tmp/own/game"},
        {nullptr, "/x/data", "/home/u", "/x/data/game"},
        {"", "/x/data", "/home/u", "/x/data/game"},
        {nullptr, "relative/data", "/home/u", "/home/u/.local/share/game"},
        {nullptr, nullptr, "/home/u", "/home/u/.local/share/game"},
    };
    for (const auto& c : cases) {
        set(rt::AppStorage::dataHomeVariable, c.own);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(rt::AppStorage::forApp("game").root(), fs::path(c.root));
    }
    // An application name must be a single folder name, so "a/b" is refused here although write
    // accepts names with subfolders.
    for (const char* bad : {"", "..", "a/b", "/abs"}) {
        EXPECT_THROW(rt::AppStorage::forApp(bad), rt::StorageError) << bad;
    }
}

} // namespace
