/*
 * Starts the server binary with its standard output on a pipe. The constructor reads one line to
 * learn the port and leaves the child running until stop() or the destructor, while run() collects
 * the whole output and waits for the exit.
 */
#include "devserver/support/ChildServer.h"

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace devserver_test {

namespace {

// The caller must close readEnd and wait for the returned pid.
pid_t spawn(const std::vector<std::string>& args, int& readEnd) {
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("ChildServer: pipe failed");
    std::vector<std::string> argv = {DEVSERVER_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv)
        raw.push_back(a.data());
    // execv needs the closing null. The pointers stay valid because argv does not change any more.
    raw.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("ChildServer: fork failed");
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execv(raw[0], raw.data());
        // _exit skips the exit handlers and stdio buffers copied from the parent.
        _exit(127);
    }
    // While the parent held a write end, its reads would never see the end of the output.
    close(fds[1]);
    readEnd = fds[0];
    return pid;
}

} // namespace

ChildServer::ChildServer(const std::vector<std::string>& args) {
    int out = -1;
    pid_ = spawn(args, out);
    std::string line;
    char c = 0;
    while (read(out, &c, 1) == 1 && c != '\n')
        line += c;
    close(out);
    const std::string prefix = "listening on 127.0.0.1:";
    if (line.rfind(prefix, 0) != 0) {
        // The destructor does not run when a constructor throws, so the child is ended and reaped
        // here.
        stop(SIGKILL);
        throw std::runtime_error("ChildServer: the server did not start: \"" + line + "\"");
    }
    port_ = std::stoi(line.substr(prefix.size()));
}

ChildServer::~ChildServer() {
    if (pid_ > 0)
        stop(SIGKILL);
}

int ChildServer::stop(int signal) {
    int status = 0;
    if (pid_ > 0) {
        kill(pid_, signal);
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    return status;
}

std::string ChildServer::run(const std::vector<std::string>& args, int* exitCode) {
    int out = -1;
    const pid_t pid = spawn(args, out);
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(out, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out);
    int status = 0;
    waitpid(pid, &status, 0);
    if (exitCode)
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return text;
}

} // namespace devserver_test
