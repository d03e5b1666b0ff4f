/*
 * Builds a small self-running scene and hands it out as game hooks. MakeDemoHooks stores the
 * builder without running it; when called with a world, the builder hangs one canvas under the
 * root, fills it, and returns an index of the titles and the start button by name. A director
 * component on that canvas holds plain pointers to the moving pieces. It wires them up in Start,
 * then poses them from the world's clock in Update.
 */
#include "Platform/Sdl/DemoScene.h"

#include <array>
#include <cmath>
#include <string>

#include "Engine/AudioSource.h"
#include "Engine/Button.h"
#include "Engine/CanvasScaler.h"
#include "Engine/Image.h"
#include "Engine/JsonWriter.h"
#include "Engine/ParticleEffect.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Text.h"
#include "Engine/World.h"

namespace sdl {

namespace {

using engine::AssetName;
using engine::GameObject;
using engine::Hex;

// Entry i becomes the object "Title" plus i. An extra string fails to compile, but a missing one
// leaves a null pointer at the end, so kTitleCount must change with the list.
constexpr std::array<const char*, demo::kTitleCount> kTitles = {
    "Tavern Arm Wrestling",      "Gulat Tangan di Kedai", "선술집 팔씨름 대회",
    "Queda de Braço na Taverna", "Армрестлинг в таверне", "มวยปล้ำแขนในโรงเตี๊ยม",
    "Meyhanede Bilek Güreşi",    "Vật tay ở quán rượu",
};

GameObject& Node(GameObject& parent, const char* name, float x, float y, float w, float h) {
    GameObject& node = parent.AddChild(name);
    node.SetLocalPosition({x, y, 0});
    node.SetSize({w, h});
    return node;
}

// Keeps the demo moving: the fist turns, the gauges fill and empty, the button clicks.
class DemoDirector : public engine::Component {
  public:
    // Borrowed pointers into the same canvas, filled in by BuildDemo after the component is added.
    // Start and Update use them unchecked, so all six must be set before the first of these runs.
    GameObject* fist = nullptr;
    engine::Image* timer = nullptr;
    engine::Image* bar = nullptr;
    engine::ParticleEffect* drops = nullptr;
    engine::AudioSource* click = nullptr;
    engine::Button* button = nullptr;

    void Start() override {
        drops->Play();
        // The listener captures this, so the director has to live as long as the button can call
        // it.
        button->AddListener([this] { click->Play(); });
    }
    void Update() override {
        // Every pose is computed from total time, not added up per frame, so the frame rate does
        // not change the motion.
        const float t = world().time.time;
        fist->SetLocalRotation(t * 90);
        // Swings between 0.9 and 1.1, about once every 1.6 seconds.
        const float pulse = 1 + 0.1f * std::sin(t * 4);
        fist->SetLocalScale({pulse, pulse, 1});
        // Fills in four seconds, then starts again from empty: at t = 5, 1.25 wraps to 0.25.
        timer->fillAmount = std::fmod(t / 4, 1.0f);
        // The sine is moved into the range 0 to 1, so the bar starts half full.
        bar->fillAmount = 0.5f + 0.5f * std::sin(t);
    }
};

scene::SceneIndex BuildDemo(engine::World& world, const scene::BuildOptions& /*options*/) {
    GameObject& canvas = world.root().AddChild("Canvas");
    // Like the game: screens wider than 9:16 scale the interface with their height.
    const float aspect =
        static_cast<float>(world.screen.width) / static_cast<float>(world.screen.height);
    // 1 follows the height, 0 the width. The small margin keeps a rounded 9:16 on the width side:
    // 1080 x 1920 gives 0, 1920 x 1080 gives 1.
    canvas.AddComponent<engine::CanvasScaler>().matchWidthOrHeight =
        aspect > 9.0f / 16.0f + 1e-4f ? 1.0f : 0.0f;

    auto& wall = Node(canvas, "Wall", 0, 0, 1080, 1920).AddComponent<engine::Image>();
    wall.color = Hex(0x3b2418);
    auto& board = Node(canvas, "Board", 0, 0, 1040, 1209).AddComponent<engine::SpriteRenderer>();
    board.sprite = AssetName::Of("board");

    auto& star = Node(canvas, "Star", demo::kStarX, demo::kStarY, demo::kStarSize, demo::kStarSize)
                     .AddComponent<engine::SpriteRenderer>();
    star.sprite = AssetName::Of("star_on");
    auto& block =
        Node(canvas, "Block", demo::kBlockX, demo::kBlockY, demo::kBlockSize, demo::kBlockSize)
            .AddComponent<engine::Image>();
    block.color = Hex(demo::kBlockColor);

    scene::SceneIndex index;
    for (int i = 0; i < demo::kTitleCount; ++i) {
        // Rows step down from y = 480 to -430 for the eighth, each as tall as the step, so
        // neighbours touch without overlapping.
        GameObject& line = Node(canvas, ("Title" + std::to_string(i)).c_str(), 0,
                                demo::kTitleTop - static_cast<float>(i) * demo::kTitleStep,
                                demo::kTitleWidth, demo::kTitleStep);
        auto& text = line.AddComponent<engine::Text>();
        text.SetText(kTitles[static_cast<std::size_t>(i)]);
        text.fontSize = demo::kTitleSize;
        text.color = Hex(0xf4e4c1);
        text.outlineWidth = 6;
        text.outlineColor = Hex(0x1e1410);
        index.texts.emplace_back(line.name(), &text);
        index.objects.emplace_back(line.name(), &line);
    }

    auto& timer = Node(canvas, "Timer", -330, -780, 200, 200).AddComponent<engine::Image>();
    timer.color = Hex(0xf5c542);
    timer.fillMethod = engine::FillMethod::Radial360;
    timer.fillOrigin = engine::FillOrigin::Top;
    auto& bar = Node(canvas, "Bar", 130, -700, 560, 70).AddComponent<engine::Image>();
    bar.sprite = AssetName::Of("gauge_fill_rage");
    bar.fillMethod = engine::FillMethod::Horizontal;
    GameObject& fist = Node(canvas, "Fist", 250, -840, 200, 200);
    fist.AddComponent<engine::SpriteRenderer>().sprite = AssetName::Of("fist");

    GameObject& fountain = Node(canvas, "Drops", -330, -560, 0, 0);
    auto& drops = fountain.AddComponent<engine::ParticleEffect>();
    drops.sprite = AssetName::Of("particle_drop");
    drops.color = Hex(0xffb347);

    GameObject& start = Node(canvas, "ButtonStart", 0, -560, 420, 131);
    start.AddComponent<engine::SpriteRenderer>().sprite = AssetName::Of("button_big");
    auto& button = start.AddComponent<engine::Button>();
    auto& click = start.AddComponent<engine::AudioSource>();
    click.clip = {AssetName::Of("button"), 0.12f};
    // Starts by itself through playOnAwake, whereas the click waits for the button's listener.
    auto& music = canvas.AddComponent<engine::AudioSource>();
    music.clip = {AssetName::Of("music_jig"), 30};
    music.loop = true;
    music.volume = 0.5f;
    music.playOnAwake = true;
    index.objects.emplace_back("ButtonStart", &start);

    auto& director = canvas.AddComponent<DemoDirector>();
    director.fist = &fist;
    director.timer = &timer;
    director.bar = &bar;
    director.drops = &drops;
    director.click = &click;
    director.button = &button;
    return index;
}

}  // namespace

scene::GameHooks MakeDemoHooks() {
    scene::GameHooks hooks;
    hooks.build = BuildDemo;
    hooks.stateName = [] { return std::string("Demo"); };
    return hooks;
}

}  // namespace sdl
