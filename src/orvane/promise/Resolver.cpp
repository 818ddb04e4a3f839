/*
 * Keeps the registrations of a promise in an intrusive linked list and frees them. Nodes given to
 * retire() are parked while a progress report runs, and the last endReport() passes them to
 * release().
 */
#include "orvane/promise/Resolver.h"

#include "orvane/log/Log.h"

namespace orvane {

ResolverBase::~ResolverBase() {
    release(head_);
    release(retired_);
}

void ResolverBase::append(Node* node) {
    node->next = nullptr;
    if (tail_) {
        tail_->next = node;
    } else {
        head_ = node;
    }
    tail_ = node;
}

ResolverBase::Node* ResolverBase::detachAll() {
    Node* first = head_;
    head_ = tail_ = nullptr;
    return first;
}

void ResolverBase::release(Node* first) {
    thread_local Node* pending = nullptr;
    thread_local bool releasing = false;
    if (!first)
        return;
    Node* last = first;
    while (last->next)
        last = last->next;
    // A nested call, made from a destructor that the delete below runs, only prepends its nodes to
    // this thread's list.
    last->next = pending;
    pending = first;
    if (releasing)
        return; // the outer call deletes them
    releasing = true;
    while (pending) {
        Node* node = pending;
        // Advanced before the delete, because a nested release() changes pending meanwhile.
        pending = node->next;
        node->next = nullptr;
        delete node;
    }
    releasing = false;
}

void ResolverBase::retire(Node* node) {
    if (reporting_ == 0) {
        release(node);
        return;
    }
    node->next = retired_;
    retired_ = node;
}

void ResolverBase::endReport() {
    if (--reporting_ != 0 || !retired_)
        return;
    Node* done = retired_;
    retired_ = nullptr;
    release(done);
}

void ResolverBase::logError(std::string_view what, const Reason& reason) {
    static Log& log = Log::use(LogClass("orvane.promise.Resolver"));
    log.error(what, reason);
}

} // namespace orvane
