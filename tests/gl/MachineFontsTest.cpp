// The screenshots do not depend on the fonts of the machine: drawn on a machine that also holds
// another font registered as "Arial" (and sends "sans-serif" and "Roboto" to it), every screenshot
// of this program still matches its golden.
#include "common/HostileFonts.h"
#include "common/TempDir.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

// The file fontconfig gives for the family under that configuration alone.
std::string matchUnder(FcConfig* config, const char* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file;
    FcChar8* found = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &found) == FcResultMatch)
        file = reinterpret_cast<const char*>(found);
    if (match)
        FcPatternDestroy(match);
    return file;
}

} // namespace

TEST(MachineFonts, AnotherFontRegisteredAsArialChangesNoScreenshot) {
    // The run on that machine leaves this test out; should it ever reach it, it must not go deeper.
    if (std::getenv("ORVANE_HOSTILE_FONTS"))
        GTEST_FAIL() << "the screenshots' filter reached the test that runs them";
    testing_support::TempDir dir;
    const testing_support::HostileFonts fonts(dir.path());

    // On that machine fontconfig itself answers the game's names with the other font.
    FcConfig* config = FcConfigCreate();
    ASSERT_TRUE(FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(fonts.config().c_str()), FcTrue));
    ASSERT_TRUE(FcConfigBuildFonts(config));
    for (const char* family : {"Arial", "Roboto", "sans-serif"})
        EXPECT_EQ(matchUnder(config, family), fonts.font().string()) << family;
    FcConfigDestroy(config);

    const std::string command = "ORVANE_HOSTILE_FONTS=1 FONTCONFIG_FILE='" + fonts.config().string() +
                                "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                std::filesystem::read_symlink("/proc/self/exe").string() +
                                "' --gtest_brief=1 '--gtest_filter=*Screenshot*:Scenes/*:-MachineFonts.*' 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> buffer{};
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), read);
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    // The filter found the screenshots: a filter that matched nothing would pass as well.
    const auto ran = output.find("tests from");
    ASSERT_NE(ran, std::string::npos) << output;
    EXPECT_GT(std::stoi(output.substr(output.rfind("[==========] ", ran) + 13)), 50) << output;
}
