#pragma once

#include <string_view>

namespace web {

// What the page hears of the game, read from the game's transcript lines as they come ("STATE
// Playing", "SOUND Punch ..."): the hits a player feels, and whether a round is under way (the
// screen is kept on meanwhile).
class GameSignals {
  public:
    // What a frame gives to feel: at most one, the strongest of the frame.
    enum class Feel { None, Landing, Strike, Win, Loss };

    // One line of the transcript. A fist landing on the player sounds a punch alone; a strike on
    // the bull's-eye sounds one with the opponent's dazed voice.
    void Hear(std::string_view line);
    // The hit of the frame so far, and forgets it. A result needs `won`: it asks the game.
    template <class Won>
    Feel TakeFeel(Won&& won) {
        Feel feel = feel_;
        if (result_) {
            feel = won() ? Feel::Win : Feel::Loss;
        }
        feel_ = Feel::None;
        result_ = false;
        return feel;
    }
    // Ready or Playing: the round is under way (the lobby, the pause, the result are not).
    bool roundRunning() const { return roundRunning_; }

  private:
    Feel feel_ = Feel::None;
    bool result_ = false;
    bool roundRunning_ = false;
};

// "landing", "strike", "win", "loss" (the page's names); "" for none.
const char* FeelName(GameSignals::Feel feel);

}  // namespace web
