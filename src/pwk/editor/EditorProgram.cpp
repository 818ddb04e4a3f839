/*
 * Gets the editor credential first, then sets up a GameProgram through its hooks and lets it run.
 * A missing or refused credential therefore ends the run before a server or window exists. The
 * credential is a local of run() that the hooks capture by reference: standInMade gives it to the
 * in-process server's settings, gameMade gives it to the editor on every boot. Both are called
 * within program.run(), while that local is still alive.
 */
#include "pwk/editor/EditorProgram.h"

#include "devserver/Settings.h"
#include "editorstory/CMainEditorModifierStory.h"
#include "orvane/minigames/seams/DisplaySurface.h"
#include "orvane/multiplatform/file/FileAPIDesktop.h"
#include "pwk/controller/app/CMainPWK.h"
#include "pwk/entry/GameProgram.h"

#include <openssl/rand.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace pwk {

namespace fs = std::filesystem;

EditorProgram::EditorProgram(EditorOptions options, fs::path root)
    : options_(std::move(options)), root_(std::move(root)) {}

std::string EditorProgram::newCredential() {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes for the editor credential");
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        // High half first, two digits a byte, 64 characters in all: 0xA7 adds 'a' and then '7'.
        out.push_back(HEX[b >> 4]);
        out.push_back(HEX[b & 15]);
    }
    return out;
}

std::string EditorProgram::readCredentialFile(const fs::path& file) {
    // O_NOFOLLOW fails the open when the last part of the path is a symbolic link. The checks
    // below go through the descriptor, so they judge the same file that is read, even if the name
    // is replaced meanwhile.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("credential file \"" + file.string() + "\": cannot be opened");
    struct stat info {};
    const bool checked = ::fstat(fd, &info) == 0;
    // 077 covers the group's and the others' bits: modes 0600 and 0400 pass, 0640 leaves 040 and
    // is refused.
    if (!checked || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
        ::close(fd);
        throw std::runtime_error("credential file \"" + file.string() +
                                 "\": refused, it must be a file of yours that only you can read (chmod 600)");
    }
    std::string text;
    char buffer[512];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < 4096)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    // Cuts at the first line end of either kind, so "abc\r\n" gives "abc"; a file that starts with
    // a blank line counts as empty.
    const auto end = text.find_first_of("\r\n");
    if (end != std::string::npos)
        text.resize(end);
    if (text.empty())
        throw std::runtime_error("credential file \"" + file.string() + "\": empty");
    return text;
}

std::string EditorProgram::askCredential() {
    // The controlling terminal rather than stdin, so the question works with the standard streams
    // redirected.
    const int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("no terminal to ask the editor credential on; use --credential-file");
    termios before{};
    const bool terminal = ::tcgetattr(fd, &before) == 0;
    if (terminal) {
        termios quiet = before;
        // Only the echo bit goes; the terminal still collects and edits a whole line before read()
        // sees it. The saved state is put back below.
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    static constexpr char PROMPT[] = "Editor credential: ";
    [[maybe_unused]] const auto written = ::write(fd, PROMPT, sizeof PROMPT - 1);
    std::string line;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n' && line.size() < 4096)
        line.push_back(c);
    if (terminal)
        ::tcsetattr(fd, TCSAFLUSH, &before);
    // The Enter that ended the input was not echoed, so the cursor is moved on here.
    [[maybe_unused]] const auto newline = ::write(fd, "\n", 1);
    ::close(fd);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty())
        throw std::runtime_error("no editor credential given");
    return line;
}

int EditorProgram::run() {
    std::string credential;
    try {
        if (!options_.program.server)
            credential = newCredential();
        else if (options_.credentialFile)
            credential = readCredentialFile(*options_.credentialFile);
        else
            credential = askCredential();
    } catch (const std::exception& error) {
        std::cerr << "storyeditor: " << error.what() << "\n";
        return GameProgram::EXIT_BAD_START;
    }

    GameProgram program(options_.program, root_);
    program.name = "storyeditor";
    program.windowWidth = WINDOW_WIDTH;
    program.windowHeight = WINDOW_HEIGHT;
    // The in-process stand-in accepts this run's credential only.
    program.standInMade = [&credential](devserver::Settings& settings) { settings.editorCredential = credential; };
    program.wiringMade = [this, &credential](Main::Wiring& wiring) {
        // GameProgram's own callback, which reports ready and handles the exit and the screenshot.
        // It is called last below; dropping it would lose all three.
        auto prior = wiring.gameMade;
        auto surface = wiring.surface;
        // Runs later, when Main boots and again at each reboot, so prior and surface are captured
        // as copies instead of through the wiring reference.
        wiring.gameMade = [this, &credential, prior, surface](CMainPWK& game) {
            auto files =
                std::make_shared<orvane::FileAPIDesktop>(orvane::FileAPIDesktop::defaultDocumentsRoot(), root_);
            // Files dropped on the window reach the track editor while it accepts drops.
            if (surface)
                files->setNativeStage(surface->nativeStage());
            match3::CMainEditorModifier::make<editorstory::CMainEditorModifierStory>(game, credential, files);
            if (editorMade)
                editorMade(game);
            if (prior)
                prior(game);
        };
    };
    // Comes after the hooks are set, so the callee can see or replace them.
    if (programMade)
        programMade(program);
    return program.run();
}

} // namespace pwk
