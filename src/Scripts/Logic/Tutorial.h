#pragma once

#include <cstdint>

#include "Engine/Component.h"
#include "Engine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

// The instruction page over the duel in the first rounds of each limited mode, until the player
// has beaten that mode's first opponent. It sits on the tutorial layer (tutorialUI of GameCore),
// which decides when to check, show, pause and hide it; the page closes by itself.
class Tutorial : public engine::Component {
  public:
    // Set by the scene: the window holding the pages (an Animator whose trigger "Close" plays
    // the closing, half a second at most), and the pages for Easy, Normal and Hard.
    engine::GameObject* window = nullptr;
    engine::GameObject* tutorial1 = nullptr;
    engine::GameObject* tutorial2 = nullptr;
    engine::GameObject* tutorial3 = nullptr;
    bool isActivated = false;  // the current round shows a page (set by Check)
    bool isPaused = false;     // the round was paused while it showed one

    // Whether the stored mode and progress give this round a page; changes nothing on screen.
    void Check();
    // Opens the window on the page of the stored mode and progress; it closes after a while.
    void Show();
    // Takes the window and every page off at once.
    void Hide();
    void Pause(bool value);

    void Awake() override;

  private:
    float showTimeLength = 10;  // seconds a page stays before it closes
    // Counts the pages opened, so that a timer left over from an earlier round (a round can end
    // before its page closes) never closes a later page.
    std::uint32_t pagesShown = 0;

    // The page for the stored mode and progress, or null when the round has none.
    engine::GameObject* PageForProgress() const;
    engine::Routine HideTimer(float seconds, std::uint32_t page);
};

}  // namespace game
