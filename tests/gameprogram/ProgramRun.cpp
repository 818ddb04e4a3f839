/*
 * Runs a built program through the shell, collecting its output and exit status, and compares a
 * screenshot it saved with a stored golden. A test calls runProgram() first and expectShot() on
 * the file afterwards.
 */
#include "ProgramRun.h"

#include "common/SourceRoot.h"
#include "runtime/display/BitmapCodec.h"
#include "screenshot/GoldenCheck.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <vector>

namespace gameprogram_test {

Outcome runProgram(const std::string& binary, const std::filesystem::path& dataHome, const std::string& arguments,
                   bool ownSession) {
    // The cd lets relative names such as settings.sample.json resolve from the source root. setsid
    // needs -w to wait for the program and pass on its status. The arguments are pasted in as they
    // are, so callers quote their own paths.
    const std::string command = "cd '" + testsupport::sourceRoot().string() + "' && ORVANE_DATA_HOME='" +
                                dataHome.string() + "' " + (ownSession ? "setsid -w " : "") + "'" + binary + "' " +
                                arguments + (ownSession ? " </dev/null" : "") + " 2>&1";
    Outcome run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    // The output is drained to its end before pclose(), otherwise a program filling the pipe would
    // block.
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), read);
    const int status = ::pclose(pipe);
    // A shell ended by a signal counts as -1, the same as one that never started.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

void expectShot(const std::filesystem::path& png, unsigned width, unsigned height, const std::string& golden,
                const screenshot::ImageDiff::Tolerance& tolerance) {
    std::ifstream in(png, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const rt::BitmapData shot = rt::BitmapCodec::decode(bytes);
    EXPECT_EQ(shot.width, width);
    EXPECT_EQ(shot.height, height);
    const auto goldens = testsupport::sourceRoot() / "tests/golden";
    // Setting the variable at all, even to nothing, rewrites the golden and skips the comparison;
    // the size checks above still apply.
    if (std::getenv("ORVANE_UPDATE_GOLDENS")) {
        screenshot::GoldenCheck::update(golden, shot, goldens);
        return;
    }
    const auto outcome = screenshot::GoldenCheck::check(
        golden, shot, goldens, std::filesystem::current_path() / "screenshot-failures", tolerance);
    EXPECT_TRUE(outcome.matches) << outcome.message << "\n  capture: " << outcome.capture.string();
}

} // namespace gameprogram_test
