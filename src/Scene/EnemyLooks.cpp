// The opponents' looks: the ten picture sets, the sweat drops, and what the dump tells of the
// looks and the screen shake.
#include "Scene/EnemyLooks.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/JsonWriter.h"
#include "Engine/ParticleEffect.h"
#include "Engine/SpriteRenderer.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scripts/Logic/EnemyAppearance.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/Shake.h"

namespace scene {
namespace {

using Set = game::EnemyAppearance::EnemySprite;

// Picture sets are numbered from 1 to this, so raising it needs the art of each added number.
constexpr int kOpponents = 10;

// Opponent n wears assets/art/enemyNN_<piece>.
Set OpponentSet(int opponent) {
    // The longest prefix, "enemy10_", takes eight characters and the closing zero, so 16 is
    // enough.
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "enemy%02d_", opponent);
    auto piece = [&prefix](const char* name) { return Art(std::string(prefix) + name); };
    // The pieces fill the set by position, so their order must follow the fields of EnemySprite.
    return Set{piece("arm_upper"), piece("arm_shoulder"), piece("arm_lower"),   piece("hand_grip"),
               piece("hand_open"), piece("hand_back"),    piece("fist"),        piece("head"),
               piece("torso"),     piece("face_normal"),  piece("face_strain"), piece("face_weak")};
}

std::vector<Set> OpponentSets() {
    std::vector<Set> sets;
    // Opponent 1 lands at index 0, so the set at index i wears the art numbered i + 1.
    for (int opponent = 1; opponent <= kOpponents; ++opponent) {
        sets.push_back(OpponentSet(opponent));
    }
    return sets;
}

// An unwired holder is written as null, so its key still appears in the dump.
void DumpPicture(engine::JsonWriter& out, const char* field, const engine::SpriteRenderer* holder) {
    out.Key(field);
    if (holder == nullptr) {
        out.Null();
    } else {
        out.String(holder->sprite.str());
    }
}

// The set whose torso, head and normal face the figure wears; -1 for none.
int WornSet(const game::EnemyAppearance& looks) {
    // Compares the pictures themselves rather than a stored index, so a half-changed figure, say a
    // new torso under the old head, gives -1. Arms, hands and the other faces are not compared.
    // The first match wins, and torso, head and face0 must be wired.
    for (std::size_t i = 0; i < looks.sprites.size(); ++i) {
        const Set& set = looks.sprites[i];
        if (looks.torso->sprite == set.torso && looks.head->sprite == set.head &&
            looks.face0->sprite == set.face0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Gives the index of the first face switched on, or -1 when all three are off. It asks for each
// face's own flag, so a hidden parent does not change the answer. All three faces must be wired.
int ShownFace(const game::EnemyAppearance& looks) {
    const engine::SpriteRenderer* const faces[] = {looks.face0, looks.face1, looks.face2};
    for (int i = 0; i < 3; ++i) {
        if (faces[i]->gameObject().activeSelf()) {
            return i;
        }
    }
    return -1;
}

void DumpLooks(engine::JsonWriter& out, const game::EnemyAppearance& looks) {
    out.Key("enemyLooks");
    out.BeginObject();
    out.Field("set", WornSet(looks));
    out.Field("face", ShownFace(looks));
    // Read without a null check, unlike the pictures below, so BuildSweat must have run before a
    // dump is written.
    out.Field("sweat", looks.sweatEffect->isPlaying());
    out.Key("pictures");
    out.BeginObject();
    DumpPicture(out, "arm1", looks.arm1);
    DumpPicture(out, "arm2", looks.arm2);
    DumpPicture(out, "arm3", looks.arm3);
    DumpPicture(out, "hand1", looks.hand1);
    DumpPicture(out, "hand2", looks.hand2);
    DumpPicture(out, "hand3", looks.hand3);
    DumpPicture(out, "fist", looks.fist);
    DumpPicture(out, "head", looks.head);
    DumpPicture(out, "torso", looks.torso);
    DumpPicture(out, "face0", looks.face0);
    DumpPicture(out, "face1", looks.face1);
    DumpPicture(out, "face2", looks.face2);
    out.EndObject();
    out.EndObject();
}

const char* MovementName(game::Shake::Movement movement) {
    switch (movement) {
        case game::Shake::Movement::Decel:
            return "Decel";
        case game::Shake::Movement::Accel:
            return "Accel";
        case game::Shake::Movement::Constant:
            return "Constant";
    }
    // Reached only by a value that is none of the cases above.
    return "?";
}

void DumpShake(engine::JsonWriter& out, const game::Shake& shake) {
    out.Key("shake");
    out.BeginObject();
    out.Field("playing", shake.playing);
    out.Field("movement", MovementName(shake.movement));
    out.Field("shakeTime", shake.shakeTime);
    out.Field("shakePower", shake.shakePower);
    out.Field("shakeAddPower", shake.shakeAddPower);
    out.EndObject();
}

engine::AssetName DazedPicture(int opponent) {
    char name[32];
    std::snprintf(name, sizeof name, "enemy%02d_face_dazed", opponent);
    return Art(name);
}

// The twelve pictures of a set are the figure's; the dazed face is the scene's own, so it follows
// the head the figure wears (its names made once, so a strike allocates nothing). It sits on the
// head, which shows with the duel, and follows as soon as the head changes, so the face is the
// new opponent's well before a strike shows it (and is made ready with the duel's pictures).
class DazedFace : public engine::Component {
  public:
    DazedFace(const game::EnemyAppearance& looks, engine::SpriteRenderer& face)
        : looks_(looks), face_(face) {
        for (std::size_t i = 0; i < looks.sprites.size(); ++i) {
            pictures_.push_back(DazedPicture(static_cast<int>(i) + 1));
        }
    }

    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }

  private:
    void Follow() {
        if (looks_.head == nullptr || looks_.head->sprite == followed_) {
            return;
        }
        followed_ = looks_.head->sprite;
        for (std::size_t i = 0; i < looks_.sprites.size() && i < pictures_.size(); ++i) {
            if (followed_ == looks_.sprites[i].head) {
                face_.sprite = pictures_[i];
                return;
            }
        }
    }

    const game::EnemyAppearance& looks_;
    engine::SpriteRenderer& face_;
    std::vector<engine::AssetName> pictures_;
    engine::AssetName followed_;
};

}  // namespace

// `controller` must be the object that holds wiring.core, because Looks and ScreenShake search
// there. Call this before either of them.
void AddLooksAndShake(engine::GameObject& controller, Wiring& wiring) {
    auto& looks = controller.AddComponent<game::EnemyAppearance>();
    looks.sprites = OpponentSets();
    auto& shake = controller.AddComponent<game::Shake>();
    // The section keeps references, not copies: it reports the values of the moment it runs, and
    // both components must live as long as it can be called.
    wiring.DumpSection([&looks, &shake](engine::JsonWriter& out) {
        DumpLooks(out, looks);
        DumpShake(out, shake);
    });
}

// Dereferences the lookup unchecked, so AddLooksAndShake has to come first; the same holds for
// ScreenShake.
game::EnemyAppearance& Looks(const Wiring& wiring) {
    return *wiring.core.gameObject().GetComponent<game::EnemyAppearance>();
}

game::Shake& ScreenShake(const Wiring& wiring) {
    return *wiring.core.gameObject().GetComponent<game::Shake>();
}

// The node must have a child named "Picture", since the result of Find is used unchecked.
engine::SpriteRenderer* PictureOf(engine::GameObject& pivot) {
    return pivot.Find("Picture")->GetComponent<engine::SpriteRenderer>();
}

void BuildSweat(engine::GameObject& head, Wiring& wiring) {
    // From the crown, so the drops fly off to both sides of the head and fall past the ears.
    engine::GameObject& crown = Node(head, "sweatEffect", 0, Px(470));
    // Speed and gravity are both in art pixels through Px, so they scale together. Counting time
    // in seconds, a drop sent straight up climbs for 700 / 2600, about 0.27 of its 0.7 seconds,
    // and ends roughly 150 pixels below the crown.
    auto& sweat = crown.AddComponent<engine::ParticleEffect>();
    sweat.sprite = Art("particle_drop");
    sweat.rate = 9;
    sweat.life = 0.7f;
    sweat.speed = Px(700);
    sweat.spread = 70;
    sweat.gravity = -Px(2600);
    sweat.particleSize = Px(48);
    // Hands the effect to the looks component, through which DumpLooks reads whether it is
    // playing.
    Looks(wiring).sweatEffect = &wiring.HoldComponent("sweatEffect", sweat);
}

void BuildDazedFace(engine::GameObject& head, Wiring& wiring) {
    // Over the faces, in the same box.
    auto& face = Sprite(head, "Dazed", DazedPicture(1), 0, Px(300), Px(520), Px(600));
    head.AddComponent<DazedFace>(Looks(wiring), face);
    face.gameObject().SetActive(false);
}

}  // namespace scene
