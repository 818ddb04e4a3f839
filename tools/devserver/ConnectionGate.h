// Holds the server's client connections between requests. One thread waits on every socket and reads each
// request whole (head and body) into the connection's buffer, with a deadline per request and per idle
// connection and a limit of connections in all and per peer; only then does a worker take the request,
// answer it from the buffer and give the connection back. A slow or silent client costs a buffer, never a
// thread, and one peer's requests never take more than a share of the workers. A head whose body has no
// one length is answered with 400 by the gate itself and its connection closed. A request whose body passes
// the limit reaches the worker as its head only and the connection is closed after the reply, once what the
// client still sends has been read and dropped.
#pragma once

#include "devserver/RequestFraming.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devserver {

class ConnectionGate {
public:
    struct Limits {
        std::int64_t requestReadMs = 10000; // from a request's first byte (or the connection) to its last
        std::int64_t idleMs = 2000;         // a kept connection without a new request
        std::int64_t writeMs = 10000;       // to send one reply
        std::int64_t lingerMs = 1000;       // a refused client's silence that ends the reading of what it sends
        std::size_t maxBodyBytes = std::size_t(2) << 20;
        std::size_t maxConnections = 512;
        std::size_t maxConnectionsPerPeer = 128;
        std::size_t maxRequestsPerConnection = 1000;
        std::size_t bufferBudgetBytes = std::size_t(64) << 20; // bytes held for requests not yet whole
    };

    // One client connection, owned by the gate while it waits and by a worker while it is answered.
    struct Connection {
        enum class Phase { Fresh, Idle, Reading, Lingering };

        int fd = -1;
        std::string peer;
        int peerPort = 0;
        std::string local;
        int localPort = 0;
        std::string buffer;         // received and not yet read by the HTTP library
        std::size_t readPos = 0;    // how far the library has read the buffer
        std::size_t requestEnd = 0; // the end of what the library may read of the buffer
        bool bodyRefused = false;   // the library gets the head only: the body is over the limit
        bool closeAfterReply = false;
        RequestFraming::Progress framing; // of the request at the start of the buffer
        bool unchecked = false;           // given back holding bytes not yet framed
        Phase phase = Phase::Fresh;
        std::int64_t deadline = 0;    // steady-clock milliseconds
        std::int64_t lingerUntil = 0; // a lingering connection that keeps sending is closed then
        std::int64_t writeDeadline = 0;
        std::size_t served = 0;
    };

    // Answers the request at the start of the buffer; false closes the connection.
    using Serve = std::function<bool(Connection&)>;

    ConnectionGate(Limits limits, std::size_t workers, Serve serve);
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    // Takes an accepted socket; closes it at once when a connection limit is reached.
    void admit(int fd);
    // Closes every connection and waits for the threads; the request being answered finishes first.
    void stop();

    const Limits& limits() const { return limits_; }
    // True once stop() began: a worker waiting on a client gives up.
    bool halting() const { return halting_; }
    // The connection answered on this thread, or null.
    static Connection* current();
    static std::int64_t nowMs();

private:
    void poll();
    void work();
    // Reads what has arrived; false when the connection is done with.
    bool receive(Connection& c);
    // Hands the connection to a worker when its request is whole; true when it was handed on.
    bool advance(std::unique_ptr<Connection>& c);
    // Answers a head whose body has no one length with 400, then reads and drops what follows until the
    // connection closes.
    void refuseUnframed(Connection& c);
    void giveBack(std::unique_ptr<Connection> c, bool keep);
    // With the mutex held: the first ready request whose peer is under its share, or ready_.end().
    std::deque<std::unique_ptr<Connection>>::iterator nextReady();
    void close(std::unique_ptr<Connection> c);
    void wake();

    const Limits limits_;
    const Serve serve_;
    int wakeFd_ = -1;

    std::mutex mutex_;
    std::condition_variable readyChanged_;
    bool stopping_ = false;
    std::atomic<bool> halting_{false};
    std::vector<std::unique_ptr<Connection>> inbox_; // admitted or given back, for the polling thread
    std::deque<std::unique_ptr<Connection>> ready_;  // whole requests waiting for a worker
    std::map<std::string, std::size_t> perPeer_;
    std::map<std::string, std::size_t> busyPerPeer_;
    std::size_t maxBusyPerPeer_ = 1;
    std::size_t open_ = 0;

    std::vector<std::unique_ptr<Connection>> waiting_; // the polling thread's own
    std::thread poller_;
    std::vector<std::thread> workers_;
};

} // namespace devserver
