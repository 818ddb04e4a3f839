// Test provider of the videos hub: scripted searches (found, none, failing or silent) through the
// provider's own search handle with its time limit, and videos that play to the end, are closed
// after a while or fail, all on the loop's clock, with a record of what the hub asked.
#pragma once

#include "orvane/multiplatform/videos/services/VideosService.h"
#include "runtime/loop/Loop.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace videos_testing {

class ScriptedVideosService : public orvane::VideosService {
public:
    struct Search {
        enum class Kind { Found, None, Fails, Silent };
        Kind kind = Kind::Found;
        double delayMs = 0;
    };
    struct Show {
        enum class Kind { Completes, Closed, Fails };
        Kind kind = Kind::Completes;
        double afterMs = 0;
    };

    // Named `name` by the hub.
    explicit ScriptedVideosService(const std::string& name) : VideosService(name + "VideosService") {}

    // Without a script a search finds a video at once and a video plays to its end at once.
    void scriptSearch(Search search) { searches_.push_back(search); }
    void scriptShow(Show show) { shows_.push_back(show); }

    orvane::Promise<bool> getVideos(const std::string& userId, const std::optional<std::string>&) override {
        userIds.push_back(userId);
        const Search search = next(searches_);
        orvane::Promise<bool> found = searchStart();
        if (search.kind != Search::Kind::Silent) {
            later(search.delayMs, [this, search] {
                if (search.kind == Search::Kind::Fails)
                    searchComplete(false, orvane::Reason("no network"));
                else
                    searchComplete(search.kind == Search::Kind::Found);
            });
        }
        return found;
    }
    orvane::Promise<bool> showVideo(const std::optional<std::string>& placement) override {
        shows.push_back(placement.value_or(""));
        const Show show = next(shows_);
        orvane::Promise<bool> done = videoStart();
        if (show.kind == Show::Kind::Fails) {
            // The platform's failure, told apart from the player closing the video.
            orvane::Deferred<bool> failed;
            later(show.afterMs, [failed] { failed.reject(std::string("decoder error")); });
            return failed.promise();
        }
        later(show.afterMs, [this, show] {
            if (show.kind == Show::Kind::Completes)
                videoComplete();
            else
                videoCancelled();
        });
        return done;
    }
    void dispose() override { disposed = true; }

    std::vector<std::string> userIds;
    std::vector<std::string> shows;
    bool disposed = false;

private:
    template <class T> static T next(std::deque<T>& queue) {
        if (queue.empty())
            return {};
        const T item = queue.front();
        queue.pop_front();
        return item;
    }
    void later(double delayMs, std::function<void()> step) {
        std::weak_ptr<int> life = life_;
        rt::Loop::current().setTimeout(delayMs, [life, step = std::move(step)] {
            if (!life.expired())
                step();
        });
    }
    std::deque<Search> searches_;
    std::deque<Show> shows_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace videos_testing
