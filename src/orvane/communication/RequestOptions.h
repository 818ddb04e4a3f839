// The options of one queued REST request, with fluent setters: whether an equal pending request is
// shared, logging, retries and their delay, the time-out (-1: the REST client's default, 0: none),
// whether the highest server-message id rides along, and whether a want of network shows the blink.
#pragma once

namespace orvane {

class RequestOptions {
public:
    static RequestOptions create() { return RequestOptions(); }

    RequestOptions& once(bool value) {
        once_ = value;
        return *this;
    }
    RequestOptions& silent(bool value) {
        silent_ = value;
        return *this;
    }
    RequestOptions& retries(int value) {
        retries_ = value;
        return *this;
    }
    RequestOptions& retryDelay(double ms) {
        retryDelay_ = ms;
        return *this;
    }
    RequestOptions& timeout(double ms) {
        timeout_ = ms;
        return *this;
    }
    RequestOptions& polling(bool value) {
        polling_ = value;
        return *this;
    }
    RequestOptions& showNetworkError(bool value) {
        showNetworkError_ = value;
        return *this;
    }

    bool isOnce() const { return once_; }
    bool isSilent() const { return silent_; }
    int getRetries() const { return retries_; }
    double getRetryDelay() const { return retryDelay_; }
    double getTimeout() const { return timeout_; }
    bool getPolling() const { return polling_; }
    bool getShowNetworkError() const { return showNetworkError_; }

    RequestOptions clone() const { return *this; }

private:
    bool once_ = false;
    bool silent_ = false;
    int retries_ = 1;
    double retryDelay_ = 0;
    double timeout_ = -1;
    bool polling_ = true;
    bool showNetworkError_ = true;
};

} // namespace orvane
