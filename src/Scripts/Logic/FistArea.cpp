/*
 * Works out the band where fists may appear and manages the fists as children of one parent
 * object. Start turns the screen's size into world coordinates, which each fist reads when it
 * takes off. Create clears the old fists before making new ones, and these stay paused until
 * Pause(false) reaches them.
 */
#include "Scripts/Logic/FistArea.h"

#include "Engine/GameObject.h"
#include "Scripts/Logic/Fist.h"

namespace game {

namespace {

constexpr float kTutorialRaise = 3;  // world units

}  // namespace

// Known from the start, so that a pause button handled before the first frame finds the area.
void FistArea::Awake() {
    instance = this;
}

void FistArea::Start() {
    const engine::Camera& cam = world().camera;
    const float width = static_cast<float>(world().screen.width);
    const float height = static_cast<float>(world().screen.height);
    // A tenth of the screen is left out at each edge: a width of 1000 pixels gives a band from 100
    // to 900, then converted to world units.
    left = cam.ScreenToWorldPoint({0.1f * width, 0, 0}).x;
    right = cam.ScreenToWorldPoint({width - 0.1f * width, 0, 0}).x;
    bottom = cam.ScreenToWorldPoint({0, 0.1f * height, 0}).y;
    top = cam.ScreenToWorldPoint({0, height - 0.1f * height, 0}).y;
    _bottomOriginal = bottom;
}

void FistArea::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void FistArea::Create(int num, float enemyPunchIntervalMin, float enemyPunchIntervalMax,
                      float enemyPunchSpeed) {
    DestroyAll();
    for (int i = 0; i < num; ++i) {
        engine::GameObject& copy = world().Instantiate(fistPrefab, *area);
        copy.GetComponent<Fist>()->Init(enemyPunchIntervalMin, enemyPunchIntervalMax,
                                        enemyPunchSpeed);
    }
}

void FistArea::Pause(bool value) {
    for (std::size_t i = 0; i < area->childCount(); ++i) {
        // A child of the area without a Fist is passed over.
        if (Fist* fist = area->GetChild(i).GetComponent<Fist>(); fist != nullptr) {
            fist->Pause(value);
        }
    }
}

void FistArea::Disable() {
    for (std::size_t i = 0; i < area->childCount(); ++i) {
        area->GetChild(i).SetActive(false);
    }
}

void FistArea::DestroyAll() {
    // From the end: outside a frame a destroyed fist leaves the children at once.
    for (std::size_t i = area->childCount(); i-- > 0;) {
        world().Destroy(area->GetChild(i));
    }
}

void FistArea::ChangeBottomPositionForTutorial(bool value) {
    // Counting from the stored original keeps repeated calls from adding up: an original bottom of
    // -4 becomes -1 however often this is called with true.
    bottom = value ? _bottomOriginal + kTutorialRaise : _bottomOriginal;
}

}  // namespace game
