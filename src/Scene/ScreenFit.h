#pragma once

#include "Engine/Component.h"

namespace engine {
class GameObject;
}

namespace scene {

// For a node of the canvas: on a screen of another shape than 9 : 16 the canvas shows more than
// its 1080 x 1920 reference (at the sides up to 3 : 4, above and below up to 9 : 21). When the
// node is created, once the canvas is fitted, this moves it towards the screen's edges by that
// room, so a corner button sits in the corner of every screen, or stretches it to the screen,
// so a screen-high cover still covers. It fits once, like the canvas.
class ScreenFit : public engine::Component {
  public:
    // Moves the node by the room beyond the reference: x -1 towards the left edge, 1 the right,
    // y -1 the bottom, 1 the top (0 stays).
    static ScreenFit& Anchor(engine::GameObject& node, float x, float y);
    // Scales the node's height by the visible canvas height over the reference height.
    static ScreenFit& StretchToHeight(engine::GameObject& node);
    // Scales both ways, so what covers a fraction of the reference covers that fraction of the
    // screen.
    static ScreenFit& StretchToScreen(engine::GameObject& node);
    // For a margin picture that only a screen of another shape shows (beyond the reference at
    // the sides, or above and below): switches the node's picture off when the screen shows
    // less than half a pixel there, so a 9 : 16 screen neither rasterizes nor keeps it.
    static ScreenFit& ShownWithRoom(engine::GameObject& node, bool atTheSides);

    void Awake() override;

  private:
    float towardsX_ = 0;
    float towardsY_ = 0;
    bool stretchX_ = false;
    bool stretchY_ = false;
    bool needsRoomX_ = false;
    bool needsRoomY_ = false;
};

}  // namespace scene
