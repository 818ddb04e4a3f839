/*
 * Tests StaticFiles in two parts: the mapping from a versioned name to its plain one, which works
 * on the text alone, and the lookup that serves files below one root folder of a real directory
 * tree.
 */
#include "devserver/StaticFiles.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using devserver::StaticFiles;

TEST(StaticFiles, VersionedNamesMapToPlainOnes) {
    // An empty result means the name has no version. The digits must stand directly before the
    // last extension: "a.b_7.c" gives "a.b.c", but "a_1.b.c" gives nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"config_25432.json", "config.json"},
        {"a.b_7.c", "a.b.c"},
        {"sd/atlas_3.xml", "sd/atlas.xml"},
        {"config.json", ""},
        {"a_1.b.c", ""},
        {"name_x.json", ""},
        {"noext_5", ""},
        {"dir_4/file.json", ""},
        {"f_.json", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(StaticFiles::unversioned(in), out) << in;
}

TEST(StaticFiles, ServesInsideTheFolderOnly) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "root" / "sub");
    std::ofstream(dir.path() / "root" / "sub" / "a.json") << "{}";
    std::ofstream(dir.path() / "secret.txt") << "no";
    std::filesystem::create_symlink(dir.path() / "secret.txt", dir.path() / "root" / "link.txt");
    const StaticFiles files(dir.path() / "root");

    ASSERT_TRUE(files.get("sub/a.json"));
    EXPECT_EQ(files.get("sub/a.json")->contentType, "application/json");
    // No a_99.json exists on disk, so this succeeds through the plain name a.json.
    ASSERT_TRUE(files.get("sub/a_99.json"));
    for (const char* path :
         {"../secret.txt", "sub/../../secret.txt", "link.txt", "sub//a.json", "/etc/passwd", "", "sub", ".hidden"})
        EXPECT_FALSE(files.get(path)) << path;
}

} // namespace
