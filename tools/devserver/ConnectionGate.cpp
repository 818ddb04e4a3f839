/*
 * Moves each client connection around a loop: admit() puts it in inbox_, the polling thread takes
 * it into waiting_ and reads it, advance() queues a whole request in ready_, and a worker answers
 * it and returns it through giveBack() to inbox_. Ownership travels with the unique_ptr, so one
 * thread at a time touches a connection and its fields need no lock. The queues and counters are
 * shared under mutex_, except waiting_, which belongs to the polling thread. The eventfd
 * interrupts that thread's wait when the inbox or the stop flag changes, and readyChanged_ does
 * the same for the workers.
 */
#include "devserver/ConnectionGate.h"

#include "devserver/RequestFraming.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace devserver {

namespace {

// Set by work() around the call of serve_, so that code running deep inside the HTTP library can
// find its connection through current().
thread_local ConnectionGate::Connection* serving = nullptr;

// Used as the size of one read, as the headroom the buffer budget must still have, and as the
// capacity above which an emptied buffer is freed.
constexpr std::size_t readChunk = 64 * 1024;

// Fills in one end of the socket's connection as text and port. It fails when the client has
// already gone or the socket is neither IPv4 nor IPv6, and admit() then closes the socket.
bool address(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage addr{};
    socklen_t length = sizeof addr;
    const int rc = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &length)
                        : ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    if (rc != 0)
        return false;
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&addr);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto* in = reinterpret_cast<const sockaddr_in6*>(&addr);
        ::inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
        port = ntohs(in->sin6_port);
    } else {
        return false;
    }
    ip = text;
    return true;
}

} // namespace

ConnectionGate::ConnectionGate(Limits limits, std::size_t workers, Serve serve)
    : limits_(limits), serve_(std::move(serve)) {
    // Non-blocking, so that neither wake() nor the polling thread's read of the counter can hang.
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0)
        throw std::runtime_error("devserver: no eventfd for the connection gate");
    // Without a worker no request would ever leave ready_. The share below is 6 of 8 workers; with
    // 3 or fewer the quarter rounds down to 0 and one peer may hold them all.
    workers = std::max<std::size_t>(workers, 1);
    // A quarter of the workers stays for the other peers.
    maxBusyPerPeer_ = std::max<std::size_t>(1, workers - workers / 4);
    // The threads start last because they use wakeFd_ and maxBusyPerPeer_ at once.
    poller_ = std::thread([this] { poll(); });
    for (std::size_t i = 0; i < workers; ++i)
        workers_.emplace_back([this] { work(); });
}

ConnectionGate::~ConnectionGate() {
    // The polling thread uses wakeFd_ until it is joined, so the descriptor may be closed only
    // after this.
    stop();
    ::close(wakeFd_);
}

// The steady clock keeps deadlines right when the wall clock is set; these values can't be
// compared with stored times.
std::int64_t ConnectionGate::nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ConnectionGate::Connection* ConnectionGate::current() {
    return serving;
}

// Several calls before the polling thread looks add up in the counter and are cleared by one read.
// The write can fail only when the counter is nearly full, and then the descriptor is readable
// anyway.
void ConnectionGate::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void ConnectionGate::admit(int fd) {
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    if (!address(fd, true, c->peer, c->peerPort) || !address(fd, false, c->local, c->localPort)) {
        ::close(fd);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // The lookup creates an entry of 0 for a new peer. A refusal removes it again, or the map
        // would grow with peers that hold no connection.
        std::size_t& fromPeer = perPeer_[c->peer];
        if (stopping_ || open_ >= limits_.maxConnections || fromPeer >= limits_.maxConnectionsPerPeer) {
            if (fromPeer == 0)
                perPeer_.erase(c->peer);
            ::close(fd);
            return;
        }
        // Counted under the same lock as the test, so that two calls at once cannot both take the
        // last place.
        ++fromPeer;
        ++open_;
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // The first request's time runs from here, not from its first byte, so a client that connects
    // and stays silent is closed too.
    c->deadline = nowMs() + limits_.requestReadMs;
    std::lock_guard lock(mutex_);
    inbox_.push_back(std::move(c));
    wake();
}

// Locks mutex_ itself and so must not be called with it held.
void ConnectionGate::close(std::unique_ptr<Connection> c) {
    ::close(c->fd);
    std::lock_guard lock(mutex_);
    --open_;
    const auto it = perPeer_.find(c->peer);
    if (it != perPeer_.end() && --it->second == 0)
        perPeer_.erase(it);
}

bool ConnectionGate::receive(Connection& c) {
    char chunk[readChunk];
    const ssize_t n = ::recv(c.fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n == 0)
        return false;
    // No data yet or an interrupted call leaves the connection alive; other errors end it.
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    if (c.phase == Connection::Phase::Lingering) {
        // Dropped unread, for as long as it keeps coming, up to a request's time.
        c.deadline = std::min(nowMs() + limits_.lingerMs, c.lingerUntil);
        return true;
    }
    // Only the first bytes after an idle wait start a new request's time. Later bytes leave the
    // deadline alone, so a client sending one byte at a time gains nothing by it.
    if (c.phase == Connection::Phase::Idle)
        c.deadline = nowMs() + limits_.requestReadMs;
    c.phase = Connection::Phase::Reading;
    c.buffer.append(chunk, static_cast<std::size_t>(n));
    return true;
}

// On true the connection has been moved out and c is null; poll() relies on this, skipping the
// entry and erasing the nulls afterwards.
bool ConnectionGate::advance(std::unique_ptr<Connection>& c) {
    if (c->phase == Connection::Phase::Lingering || c->buffer.empty())
        return false;
    const RequestFraming::Result framing = RequestFraming::check(c->buffer, limits_.maxBodyBytes, c->framing);
    switch (framing.state) {
    case RequestFraming::State::NeedMore:
        // A client may hold its body back until it gets this interim reply.
        if (framing.continueAsked) {
            static constexpr char interim[] = "HTTP/1.1 100 Continue\r\n\r\n";
            [[maybe_unused]] const ssize_t n = ::send(c->fd, interim, sizeof interim - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
        }
        return false;
    case RequestFraming::State::Whole:
        c->requestEnd = framing.end;
        break;
    case RequestFraming::State::TooLarge:
        c->requestEnd = framing.end;
        c->bodyRefused = true;
        break;
    case RequestFraming::State::Unframed:
        refuseUnframed(*c);
        return false;
    }
    std::lock_guard lock(mutex_);
    ready_.push_back(std::move(c));
    readyChanged_.notify_one();
    return true;
}

// The connection lingers instead of closing at once, because closing a socket with unread data can
// reset it and cost the client the reply.
void ConnectionGate::refuseUnframed(Connection& c) {
    // No worker waits for a body that cannot be told apart from what follows it.
    static constexpr char reply[] = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    [[maybe_unused]] const ssize_t n = ::send(c.fd, reply, sizeof reply - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    ::shutdown(c.fd, SHUT_WR);
    const std::int64_t now = nowMs();
    c.buffer.clear();
    c.framing = {};
    c.phase = Connection::Phase::Lingering;
    c.deadline = now + limits_.lingerMs;
    c.lingerUntil = now + limits_.requestReadMs;
}

void ConnectionGate::giveBack(std::unique_ptr<Connection> c, bool keep) {
    // Read before the flags are cleared below.
    const bool linger = c->bodyRefused || c->closeAfterReply;
    // What the library left of a whole request (a body it did not want) goes with it.
    const std::size_t used = std::max(c->readPos, c->requestEnd);
    // Bytes after the request stay as the start of the next one: with 500 bytes buffered,
    // requestEnd 300 and readPos 120, 300 go and 200 remain.
    c->buffer.erase(0, std::min(used, c->buffer.size()));
    if (c->buffer.empty() && c->buffer.capacity() > readChunk)
        std::string().swap(c->buffer); // an idle connection keeps no large buffer
    c->readPos = 0;
    c->requestEnd = 0;
    // Zero means no reply has begun; ConnectionStream sets the deadline at the first write.
    c->writeDeadline = 0;
    c->framing = {};
    c->bodyRefused = false;
    c->closeAfterReply = false;
    const std::int64_t now = nowMs();
    // Tested before keep, so a refused client still lingers when the worker wanted the connection
    // closed.
    if (linger) {
        // The reply is out; what the client still sends is read and dropped so that it gets to read it.
        ::shutdown(c->fd, SHUT_WR);
        c->buffer.clear();
        c->phase = Connection::Phase::Lingering;
        c->deadline = now + limits_.lingerMs;
        c->lingerUntil = now + limits_.requestReadMs;
    } else if (!keep) {
        close(std::move(c));
        return;
    } else if (c->buffer.empty()) {
        c->phase = Connection::Phase::Idle;
        c->deadline = now + limits_.idleMs;
    } else {
        c->phase = Connection::Phase::Reading;
        c->deadline = now + limits_.requestReadMs;
        // These bytes have already left the socket, so the system poll would not report them. The
        // flag makes the polling thread check them without waiting for more.
        c->unchecked = true;
    }
    std::lock_guard lock(mutex_);
    // The polling thread may have ended, leaving nobody to take from the inbox. The counting of
    // close() is repeated here because close() would lock mutex_ a second time.
    if (stopping_) {
        ::close(c->fd);
        --open_;
        const auto it = perPeer_.find(c->peer);
        if (it != perPeer_.end() && --it->second == 0)
            perPeer_.erase(it);
        return;
    }
    inbox_.push_back(std::move(c));
    wake();
}

// Passes over requests of peers at their share, so that one peer's backlog does not hold up those
// queued behind it.
std::deque<std::unique_ptr<ConnectionGate::Connection>>::iterator ConnectionGate::nextReady() {
    return std::find_if(ready_.begin(), ready_.end(), [this](const std::unique_ptr<Connection>& c) {
        const auto busy = busyPerPeer_.find(c->peer);
        return busy == busyPerPeer_.end() || busy->second < maxBusyPerPeer_;
    });
}

void ConnectionGate::work() {
    while (true) {
        std::unique_ptr<Connection> c;
        {
            std::unique_lock lock(mutex_);
            readyChanged_.wait(lock, [this] { return stopping_ || nextReady() != ready_.end(); });
            if (stopping_)
                return;
            const auto next = nextReady();
            c = std::move(*next);
            ready_.erase(next);
            ++busyPerPeer_[c->peer];
        }
        bool keep = false;
        serving = c.get();
        try {
            keep = serve_(*c);
        } catch (...) {
            keep = false;
        }
        serving = nullptr;
        bool wasFull = false;
        {
            std::lock_guard lock(mutex_);
            const auto busy = busyPerPeer_.find(c->peer);
            // Taken before the count drops. While the peer was at its share, workers passed over
            // its requests and went back to sleep, so one must be woken now.
            wasFull = busy->second == maxBusyPerPeer_;
            if (--busy->second == 0)
                busyPerPeer_.erase(busy);
        }
        // The peer may have a request that waited for this share.
        if (wasFull)
            readyChanged_.notify_one();
        ++c->served;
        if (c->served >= limits_.maxRequestsPerConnection)
            keep = false;
        giveBack(std::move(c), keep);
    }
}

void ConnectionGate::poll() {
    std::vector<pollfd> fds;
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                break;
            for (auto& c : inbox_)
                waiting_.push_back(std::move(c));
            inbox_.clear();
        }
        // A connection given back may already hold its next request.
        for (auto& c : waiting_) {
            // advance() may null the entry, which is why the erase follows.
            if (c->unchecked) {
                c->unchecked = false;
                advance(c);
            }
        }
        waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), nullptr), waiting_.end());

        std::int64_t now = nowMs();
        std::size_t held = 0;
        // The wait ends at the nearest deadline, and after a second at the latest.
        std::int64_t next = now + 1000;
        for (const auto& c : waiting_) {
            held += c->buffer.size();
            next = std::min(next, c->deadline);
        }
        fds.clear();
        fds.push_back({wakeFd_, POLLIN, 0});
        for (const auto& c : waiting_) {
            // Past the budget only lingering connections are read, until requests move on to workers.
            const bool read = c->phase == Connection::Phase::Lingering || held + readChunk <= limits_.bufferBudgetBytes;
            // waiting_[i] belongs to fds[i + 1], so waiting_ must keep its size and order until
            // the results are handled. With no events asked for, hang-ups and errors are still
            // reported.
            fds.push_back({c->fd, static_cast<short>(read ? POLLIN : 0), 0});
        }
        // A deadline already past gives a negative difference, which the system poll would take as
        // waiting without end; the clamp makes it 0.
        const int timeout = static_cast<int>(std::clamp<std::int64_t>(next - now, 0, 1000));
        const int n = ::poll(fds.data(), fds.size(), timeout);
        if (n < 0 && errno != EINTR)
            break;
        if (fds[0].revents & POLLIN) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t r = ::read(wakeFd_, &count, sizeof count);
        }
        now = nowMs();
        for (std::size_t i = 0; i < waiting_.size(); ++i) {
            auto& c = waiting_[i];
            const short events = fds[i + 1].revents;
            bool alive = true;
            if (events & (POLLIN | POLLHUP | POLLERR))
                alive = receive(*c);
            // Handing on comes before the deadline test: a request completed just in time is still
            // answered, and c is null after the move.
            if (alive && (events & POLLIN) && advance(c))
                continue;
            if (!alive || now >= c->deadline)
                close(std::move(c));
        }
        waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), nullptr), waiting_.end());
    }
    // Closes only what this thread owns; stop() closes what is left in the inbox and the ready
    // queue.
    for (auto& c : waiting_)
        close(std::move(c));
    waiting_.clear();
}

void ConnectionGate::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !poller_.joinable())
            return;
        // Set under the mutex, so that a worker between testing its condition and falling asleep
        // cannot miss the notification below.
        stopping_ = true;
    }
    halting_ = true;
    wake();
    readyChanged_.notify_all();
    if (poller_.joinable())
        poller_.join();
    // A worker still answering returns its connection through giveBack(), which closes it on
    // seeing stopping_.
    for (std::thread& t : workers_)
        if (t.joinable())
            t.join();
    // Collected first and closed after the lock is released, since close() takes mutex_ itself.
    std::vector<std::unique_ptr<Connection>> left;
    {
        std::lock_guard lock(mutex_);
        for (auto& c : inbox_)
            left.push_back(std::move(c));
        for (auto& c : ready_)
            left.push_back(std::move(c));
        inbox_.clear();
        ready_.clear();
    }
    for (auto& c : left)
        close(std::move(c));
}

} // namespace devserver
