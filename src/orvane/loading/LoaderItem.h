// One file for the loader queue: its address (http or https, else a file path), its name and
// extension, the alternate address of its one retry, and what the fetch ended with.
#pragma once

#include "runtime/loop/Loop.h"
#include "runtime/net/HttpClient.h"

#include <optional>
#include <string>

namespace orvane {

class LoaderItem {
public:
    struct Settings {
        std::string name;
        std::string extension;
        std::optional<std::string> alternateUrl; // tried once after a failure
    };
    enum class State { WAITING, LOADING, COMPLETE, FAILED, CANCELLED };

    LoaderItem(std::string url, Settings settings);
    LoaderItem(const LoaderItem&) = delete;
    LoaderItem& operator=(const LoaderItem&) = delete;

    // The address being fetched: the alternate one once the retry has started.
    const std::string& url() const { return url_; }
    const std::string& name() const { return settings_.name; }
    const std::string& extension() const { return settings_.extension; }
    const std::optional<std::string>& alternateUrl() const { return settings_.alternateUrl; }
    State state() const { return state_; }
    bool isHttp() const;
    bool retried() const { return retried_; }

    // The HTTP status of the last answer; 0 for a file or without an answer.
    int status() const { return status_; }
    // The fetched bytes once complete; a format may move them out.
    std::string& content() { return content_; }
    const std::string& content() const { return content_; }
    // Why the last attempt failed.
    const std::string& errorText() const { return errorText_; }

private:
    friend class LoaderQueue;

    std::string url_;
    Settings settings_;
    State state_ = State::WAITING;
    bool retried_ = false;
    int status_ = 0;
    std::string content_;
    std::string errorText_;
    rt::HttpRequestId request_ = 0;
    rt::TimerId readTimer_ = 0;
};

} // namespace orvane
