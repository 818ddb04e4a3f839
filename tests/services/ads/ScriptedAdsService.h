// Test provider of the ads hub: scripted searches and shows through the provider's own search and
// show handles, answered on the loop's clock, and a record of what the hub asked.
#pragma once

#include "orvane/multiplatform/ads/services/AdsService.h"
#include "runtime/loop/Loop.h"

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ads_testing {

class ScriptedAdsService : public orvane::AdsService {
public:
    struct Answer {
        bool value = true; // an ad found, or the ad clicked
        double delayMs = 0;
        bool fails = false;
    };

    // Named `name` by the hub.
    explicit ScriptedAdsService(const std::string& name) : AdsService(name + "AdsService") {}

    // Without a script a search finds an ad at once and a show ends unclicked at once.
    void scriptSearch(Answer answer) { searches_.push_back(answer); }
    void scriptShow(Answer answer) { shows_.push_back(answer); }

    void setUserId(const std::string& userId) override { userIds.push_back(userId); }
    orvane::Promise<bool> getAd(const std::optional<std::string>& placement) override {
        requests.push_back(placement.value_or(""));
        const Answer answer = next(searches_);
        if (answer.fails) {
            orvane::Deferred<bool> failed;
            later(answer.delayMs, [failed] { failed.reject(std::string("network error")); });
            return failed.promise();
        }
        orvane::Promise<bool> search = searchStart();
        later(answer.delayMs, [this, answer] { searchComplete(answer.value); });
        return search;
    }
    orvane::Promise<bool> showAd(const std::optional<std::string>& placement) override {
        shows.push_back(placement.value_or(""));
        const Answer answer = next(shows_);
        orvane::Promise<bool> show = showStart();
        later(answer.delayMs, [this, answer] {
            if (answer.fails)
                showFailed(orvane::Reason("playback error"));
            else
                showComplete(answer.value);
        });
        return show;
    }
    void dispose() override {
        disposed = true;
        if (throwsOnDispose)
            throw std::runtime_error(name() + " cannot let go");
    }

    std::vector<std::string> requests;
    std::vector<std::string> shows;
    std::vector<std::string> userIds;
    bool disposed = false;
    bool throwsOnDispose = false;

private:
    static Answer next(std::deque<Answer>& answers) {
        if (answers.empty())
            return {};
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void later(double delayMs, std::function<void()> step) {
        std::weak_ptr<int> life = life_;
        rt::Loop::current().setTimeout(delayMs, [life, step = std::move(step)] {
            if (!life.expired())
                step();
        });
    }

    std::deque<Answer> searches_;
    std::deque<Answer> shows_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace ads_testing
