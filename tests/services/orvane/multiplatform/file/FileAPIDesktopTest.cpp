// The desktop file service over temporary roots: the path rule, writes below the documents root,
// look-ups below the asset root, the explorer's URL and dropped files as asset names.
#include "orvane/multiplatform/file/FileAPIDesktop.h"

#include "runtime/display/EventDispatcher.h"
#include "runtime/display/NativeDropEvent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using orvane::FileAPIDesktop;

// Each test gets a fresh tree: an application root holding one small asset, and a documents root
// that is only named, not created. A test that saves therefore also relies on the service making
// the missing folders.
class FileAPIDesktopTest : public ::testing::Test {
protected:
    FileAPIDesktopTest() {
        // The process id keeps test programs running side by side apart. Tests within one process
        // reuse the name, hence the removal before the tree is built.
        root = fs::temp_directory_path() / ("file-api-desktop-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "app" / "assets" / "SD" / "track" / "images");
        std::ofstream(root / "app" / "assets" / "SD" / "track" / "images" / "tree.png") << "png";
        files = std::make_unique<FileAPIDesktop>(root / "docs", root / "app");
        // Stands in for the real launcher, so no window opens. It records the URL and reports
        // success.
        files->opener = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
    }
    ~FileAPIDesktopTest() override { fs::remove_all(root); }

    // A file that cannot be opened reads as an empty string, so comparing with non-empty content
    // also proves that the file exists.
    std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path root;
    std::unique_ptr<FileAPIDesktop> files;
    std::vector<std::string> opened;
};

TEST_F(FileAPIDesktopTest, OnlyPlainRelativePathsResolve) {
    const fs::path base = "/base";
    EXPECT_EQ(FileAPIDesktop::resolve(base, "zones/1.json"), base / "zones" / "1.json");
    EXPECT_EQ(FileAPIDesktop::resolve(base, "track\\images\\tree"), base / "track" / "images" / "tree");
    // Besides climbing out, absolute paths and drive paths, the list has spellings that would stay
    // inside, such as "a/./b" or "a//b": the rule goes by the form of the path, not by where it
    // ends up.
    for (const char* refused :
         {"", "../x", "zones/../../x", "/etc/passwd", "\\x", "C:x", "c:\\x", "a//b", "a/./b", "a/"})
        EXPECT_FALSE(FileAPIDesktop::resolve(base, refused)) << refused;
}

TEST_F(FileAPIDesktopTest, SaveAndWriteStayBelowTheDocumentsRoot) {
    files->save("bytes", "zone_1_overlay.png");
    files->write("[]", "zones/1.json", "documents");
    EXPECT_EQ(read(root / "docs" / "zone_1_overlay.png"), "bytes");
    EXPECT_EQ(read(root / "docs" / "zones" / "1.json"), "[]");
    // Had this been accepted, it would have landed beside docs at root/x.json, which is where the
    // check below looks.
    EXPECT_THROW(files->write("x", "../x.json", "documents"), std::runtime_error);
    EXPECT_THROW(files->save("x", "/tmp/x.png"), std::runtime_error);
    EXPECT_THROW(files->write("x", "x.json", "application"), std::runtime_error);
    EXPECT_FALSE(fs::exists(root / "x.json"));
    EXPECT_FALSE(fs::exists(root / "app" / "x.json"));
}

TEST_F(FileAPIDesktopTest, ExistsLooksBelowTheAssetRootAndExplorerOpensAFileUrl) {
    EXPECT_TRUE(files->exists("assets/SD/track/images/tree.png", "application"));
    EXPECT_FALSE(files->exists("assets/SD/track/images/well.png", "application"));
    EXPECT_THROW(files->exists("../docs", "application"), std::runtime_error);
    files->explorer("zones", "documents");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "file://" + (root / "docs" / "zones").string());
    // A refused path throws before the opener is reached, so the count stays at one.
    EXPECT_THROW(files->explorer("../..", "documents"), std::runtime_error);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(FileAPIDesktopTest, DroppedFilesArriveAsAssetNamesWhileEnabled) {
    auto stage = std::make_shared<rt::EventDispatcher>();
    files->setNativeStage(stage);
    std::vector<std::pair<std::vector<std::string>, std::pair<double, double>>> drops;
    files->signalDragDrop.add([&](const std::vector<std::string>& names, double x, double y) {
        drops.push_back({names, {x, y}});
    });
    // Only the file below assets/SD is passed on. It loses the root and its extension and gets
    // backslashes, giving track\images\tree; docs/other.png is left out of the list without
    // holding back the drop.
    const std::string inside = (root / "app" / "assets" / "SD" / "track" / "images" / "tree.png").string();
    const std::string outside = (root / "docs" / "other.png").string();
    rt::NativeDropEvent first({inside, outside}, 500, 600);
    stage->dispatchEvent(first);
    EXPECT_TRUE(drops.empty());

    files->enableDragDrop(nullptr);
    rt::NativeDropEvent second({inside, outside}, 500, 600);
    stage->dispatchEvent(second);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].first, std::vector<std::string>{"track\\images\\tree"});
    EXPECT_EQ(drops[0].second, (std::pair<double, double>{500, 600}));

    files->disableDragDrop();
    rt::NativeDropEvent third({inside}, 1, 2);
    stage->dispatchEvent(third);
    EXPECT_EQ(drops.size(), 1u);
}

TEST_F(FileAPIDesktopTest, TheDefaultDocumentsRootIsInTheUsersDocuments) {
    // Only the last component is compared, because the folders above it depend on the user.
    EXPECT_EQ(FileAPIDesktop::defaultDocumentsRoot().filename(), "story-editor");
}

} // namespace
