// A program of this build run as a person runs it, from the source root with its data in a folder
// of the test's, and the check of a shot it wrote against its golden.
#pragma once

#include "runtime/display/BitmapData.h"
#include "screenshot/ImageDiff.h"

#include <filesystem>
#include <string>

namespace gameprogram_test {

struct Outcome {
    int status = -1;
    std::string output;
};

// stdout and stderr together; `ownSession` runs it in a session of its own, with no terminal and
// nothing on stdin.
Outcome runProgram(const std::string& binary, const std::filesystem::path& dataHome, const std::string& arguments,
                   bool ownSession = false);

// The PNG a program wrote, of the size expected, matching its golden (or rewriting it under
// ORVANE_UPDATE_GOLDENS).
void expectShot(const std::filesystem::path& png, unsigned width, unsigned height, const std::string& golden,
                const screenshot::ImageDiff::Tolerance& tolerance = {});

} // namespace gameprogram_test
