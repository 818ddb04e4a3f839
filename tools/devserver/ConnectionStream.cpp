/*
 * Serves the HTTP library's reads from the connection's buffer and sends its writes straight to
 * the non-blocking socket call, waiting where the socket is full. All waiting goes through
 * waitFor(), which ends at a deadline or when the gate is halting. Positions and deadlines live in
 * the connection, not here, and giveBack() resets them between requests.
 */
#include "devserver/ConnectionStream.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace devserver {

bool ConnectionStream::waitFor(short events, std::int64_t deadline) const {
    while (true) {
        const std::int64_t left = deadline - ConnectionGate::nowMs();
        if (left <= 0 || gate_.halting())
            return false;
        pollfd p{c_.fd, events, 0};
        // Waits in slices of a second at most, so that a stopping gate is noticed soon even with a
        // far deadline.
        const int n = ::poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left, 1000)));
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

bool ConnectionStream::is_readable() const {
    if (c_.readPos < std::min(c_.buffer.size(), c_.requestEnd))
        return true;
    return !c_.bodyRefused && waitFor(POLLIN, c_.deadline);
}

// Before the first write the deadline is only tried out, not stored, so asking does not start the
// reply's time.
bool ConnectionStream::is_writable() const {
    return waitFor(POLLOUT, c_.writeDeadline == 0 ? ConnectionGate::nowMs() + writeMs_ : c_.writeDeadline);
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    // Bytes past requestEnd belong to the next request. With 500 buffered and requestEnd 300, a
    // first read of 4096 gives 300 and the next gives 0.
    const std::size_t end = std::min(c_.buffer.size(), c_.requestEnd);
    if (c_.readPos < end) {
        const std::size_t n = std::min(size, end - c_.readPos);
        std::memcpy(ptr, c_.buffer.data() + c_.readPos, n);
        c_.readPos += n;
        return static_cast<ssize_t>(n);
    }
    // A request is handed on whole, or as its head when its body is refused: there is nothing more.
    return 0;
}

// Sends everything or returns -1, never a part. The deadline is set once for all writes of a
// reply, so a slow reader cannot stretch it by causing many small ones.
ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    if (c_.writeDeadline == 0)
        c_.writeDeadline = ConnectionGate::nowMs() + writeMs_;
    std::size_t sent = 0;
    while (sent < size) {
        // MSG_NOSIGNAL turns a closed connection into an error return instead of a SIGPIPE that
        // would end the process.
        const ssize_t n = ::send(c_.fd, ptr + sent, size - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return -1;
        if (!waitFor(POLLOUT, c_.writeDeadline))
            return -1;
    }
    return static_cast<ssize_t>(sent);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = c_.peer;
    port = c_.peerPort;
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    ip = c_.local;
    port = c_.localPort;
}

} // namespace devserver
