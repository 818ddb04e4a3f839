// Test helper: the devserver program run as a child process, started with the given arguments and
// waited for until it prints the line "listening on 127.0.0.1:PORT".
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace devserver_test {

class ChildServer {
public:
    explicit ChildServer(const std::vector<std::string>& args);
    // Kills the child if it still runs.
    ~ChildServer();
    ChildServer(const ChildServer&) = delete;
    ChildServer& operator=(const ChildServer&) = delete;

    int port() const { return port_; }
    // Sends the signal and waits for the child; returns its wait status.
    int stop(int signal);

    // Runs the program to its end and returns what it printed on standard output.
    static std::string run(const std::vector<std::string>& args, int* exitCode = nullptr);

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace devserver_test
