#pragma once

#include <cstdint>

#include "Engine/Component.h"

namespace game {

// The games service's leaderboard of high scores: signs the player in when it first becomes
// active (with the client's debug log on), uploads every won round's total and opens the
// service's leaderboard screen.
class LeaderBoard : public engine::Component {
  public:
    static inline LeaderBoard* instance = nullptr;

    bool Authenticating() const { return authenticating; }
    bool Authenticated() const;

    // The service's screen of the high-score board; nothing without a signed-in player.
    void ShowBoard();
    // Reports `score` to the high-score board: no sign-in check, no comparison with earlier
    // scores (the service keeps the best).
    void UploadScore(std::int64_t score);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool authenticating = false;
};

}  // namespace game
