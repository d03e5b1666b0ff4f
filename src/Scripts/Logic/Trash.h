#pragma once

#include <cstdint>

#include "Engine/AssetName.h"
#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Scripts/Logic/SoundOperator.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace game {

// One bottle or mug thrown across the table: it enters beyond a side of the screen, falls,
// bounces on the table and flies out on the far side, to be thrown again. A tap on it costs the
// player ground. Its animator has "Visible", "Touch" (the hit, leading into "Invisible") and
// "Invisible"; positions are world units, speeds world units a second.
class Trash : public engine::Component {
  public:
    enum class Visual : std::int32_t { Bottle = 0, Mug = 1 };

    // A look: the picture and the size (world units) it is drawn at, as the two pictures differ
    // in shape.
    struct Sprite {
        engine::AssetName picture;
        engine::Vector2 size;
    };

    // Taken off velocityY once a frame, not scaled by the frame time: the fall is faster at a
    // higher frame rate.
    static constexpr float gravity = 0.6f;
    static constexpr float radius = 0.7f;  // a tap closer than this hits
    static constexpr float velMin = 2.0f;
    static constexpr float velMax = 6.0f;
    // The table surface is drawn anew each frame in this band above the area's Bottom.
    static constexpr float tableBumpSpan = 2.0f;

    // Set by the scene.
    Sprite sprBottle;
    Sprite sprMug;
    engine::SpriteRenderer* spr = nullptr;  // on a child node, which spins

    Visual visual = Visual::Bottle;
    float velocityX = 0;
    float velocityY = 0;
    float bumpPower = 0;  // the upward speed of the last bounce
    bool isPausing = false;
    bool isHalted = false;  // the round is over: never thrown again, switched off on leaving
    bool isTouchable = false;

    void Pause(bool value);
    // Throws the item in from a random side at a random height, with a random look.
    void Initialize();
    void Disable();
    // Tests this frame's tap against the item.
    void CheckTouchEvent();

    // The item's own sound: a bottle's clink or a mug's clunk.
    SoundOperator::ID Clink() const;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void Spin(float dt);
    // `height`: the item's world height now.
    void BounceOnTable(float height);
    void Show(Visual look);

    engine::Animator* anim_ = nullptr;
};

}  // namespace game
