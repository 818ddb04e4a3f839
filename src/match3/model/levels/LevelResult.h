// The outcome of one run of a level: its type, score, stars, coins and the friend beaten.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace orvane {
class FacebookFriend;
}

namespace match3 {

class Level;

class LevelResult {
public:
    static constexpr std::string_view TYPE_HIGHSCORE = "highscore";
    static constexpr std::string_view TYPE_SUCCESS = "success";
    static constexpr std::string_view TYPE_FAILURE = "failure";
    static constexpr std::string_view TYPE_QUIT = "quit";

    std::shared_ptr<Level> level;
    std::string type{TYPE_QUIT};
    double score = 0;
    unsigned stars = 0;
    unsigned coins = 0;
    // The social-network friend whose score was beaten; none in this game.
    std::shared_ptr<orvane::FacebookFriend> friend_;

    bool isHighscore() const { return type == TYPE_HIGHSCORE; }
    bool isSuccess() const { return type == TYPE_SUCCESS || type == TYPE_HIGHSCORE; }
    bool isFailure() const { return type == TYPE_FAILURE; }
    bool isQuit() const { return type == TYPE_QUIT; }
};

} // namespace match3
