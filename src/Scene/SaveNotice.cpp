#include "Scene/SaveNotice.h"

#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/KeyValueStore.h"
#include "Engine/World.h"
#include "Scene/Layout.h"
#include "Scene/ScreenFit.h"
#include "Scene/Screens.h"
#include "Scene/TextFit.h"

namespace scene {

void SaveNotice::Update() {
    if (!told_) {
        if (world().store().savesFailing()) {
            told_ = true;
            shownFor_ = 0;
            notice->SetActive(true);
        }
        return;
    }
    if (notice->activeSelf()) {
        shownFor_ += world().time.deltaTime;
        if (shownFor_ >= kShownSeconds) {
            notice->SetActive(false);
        }
    }
}

// A dark band at the top between the corner buttons, over every screen and the curtain, with
// the line in the player's language (smaller in a wordy one, so it stays on one line).
void BuildSaveNotice(engine::GameObject& root, engine::GameObject& canvas) {
    constexpr TextStyle kLine{40, palette::kCream, 5, palette::kInk};
    auto& watcher = Node(root, "SaveNotice").AddComponent<SaveNotice>();
    engine::Image& band =
        Picture(canvas, "saveNotice", {}, 0, 900, 740, 84, engine::Hex(0x1e1410, 0.85f));
    ScreenFit::Anchor(band.gameObject(), 0, 1);
    engine::Text& line = Label(band.gameObject(), "Label", "UI_NOT_SAVING", 0, 0, 700, 60, kLine);
    line.gameObject().AddComponent<TextFit>(line, kLine.size, 24);
    band.gameObject().SetActive(false);
    watcher.notice = &band.gameObject();
}

}  // namespace scene
