/*
 * Builds pools of sound players from one table on Awake, then turns a request into a choice of
 * player, a pitch and volume, a Play call and a line in the SOUND report. The identifier indexes
 * both the table and the pool array, so the two must keep one order. Until Awake has run the pools
 * are empty and nothing can play. Muting goes through the group objects, and reaches the pooled
 * players because they are components of the effects group.
 */
#include "Scripts/Logic/SoundOperator.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "Engine/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/NumberText.h"
#include "Engine/World.h"

namespace game {

namespace {

using ID = SoundOperator::ID;

// One row of the table. The clip is a pointer to member, so the constant table can name a field
// that the scene fills in each SoundOperator; a new ID needs its row at the matching place.
struct Identifier {
    std::string_view name;
    int players;
    engine::AudioClip SoundOperator::*clip;
};

// By the value of ID. The pools hold 30 players in all; a sound that needs to overlap itself
// (bottles, mugs, fists) has a few.
constexpr std::array<Identifier, SoundOperator::kIdCount> kIdentifiers{{
    {"Button", 1, &SoundOperator::button},
    {"TableHit", 1, &SoundOperator::tableHit},
    {"Heartbeat", 1, &SoundOperator::heartbeat},
    {"Bottle", 4, &SoundOperator::bottle},
    {"Mug", 4, &SoundOperator::mug},
    {"StartFight", 1, &SoundOperator::startFight},
    {"Paperflip", 1, &SoundOperator::paperflip},
    {"Crowd", 1, &SoundOperator::crowd},
    {"Congrats", 1, &SoundOperator::congrats},
    {"Ready", 1, &SoundOperator::ready},
    {"VoiceFuddled", 1, &SoundOperator::voiceFuddled},
    {"VoiceWeak", 1, &SoundOperator::voiceWeak},
    {"VoiceStrong", 1, &SoundOperator::voiceStrong},
    {"Punch", 2, &SoundOperator::punch},
    {"PunchWarning", 2, &SoundOperator::punchWarning},
    {"PunchCancel", 3, &SoundOperator::punchCancel},
    {"Gate", 1, &SoundOperator::gate},
    {"Grunt", 1, &SoundOperator::grunt},
    {"PowerUp", 1, &SoundOperator::powerUp},
    {"ShowScore", 1, &SoundOperator::showScore},
}};

// Both ends are tested because an ID can hold any 32-bit value, such as an animation event's
// argument cast to it: -1 and 20 are refused, 19 is the last accepted.
bool IsKnown(ID name) {
    const auto value = static_cast<std::int32_t>(name);
    return value >= 0 && value < SoundOperator::kIdCount;
}

// Three decimals at most, trailing zeros dropped ("1", "0.2", "1.047"): the same text on every
// machine, since the fixed form ignores the locale and rounds exactly.
char* AppendNumber(char* out, char* end, float value) {
    // A float in thousandths is exact as a double (24 bits times 1000 fit in 53), so rounding it
    // to an integer is the exact rounding; a tie is left to the library's own rule.
    const double thousandths = static_cast<double>(value) * 1000.0;
    // Below 1e15 the sign, at most 16 digits and the point fit in 24 characters. A NaN, an
    // infinity, a huge value or a short buffer fails this test and goes to WriteFixed.
    if (std::abs(thousandths) < 1e15 && end - out >= 24) {
        const double whole = std::floor(std::abs(thousandths));
        // An exact half, such as 0.0625 with its 62.5 thousandths, is left to WriteFixed, because
        // llround would carry it away from zero.
        if (std::abs(thousandths) - whole != 0.5) {
            auto rounded = static_cast<std::uint64_t>(std::llround(std::abs(thousandths)));
            if (std::signbit(value)) {
                *out++ = '-';
            }
            char digits[24];
            int count = 0;
            // Digits come out lowest first, and at least four are made so that a whole part
            // exists: 0.2 becomes 200, stored as 0, 0, 2, 0.
            for (; rounded > 0 || count < 4; rounded /= 10) {
                digits[count++] = static_cast<char>('0' + rounded % 10);
            }
            while (count > 3) {
                *out++ = digits[--count];
            }
            int kept = 0;  // decimals up to the last that is not zero
            // The first nonzero digit from the low end sets the length: 200 keeps 1 decimal, 1047
            // keeps 3, and 1000 keeps none, so no point is written.
            for (int i = 0; i < 3; ++i) {
                if (digits[i] != '0') {
                    kept = 3 - i;
                    break;
                }
            }
            if (kept > 0) {
                *out++ = '.';
                for (int i = 0; i < kept; ++i) {
                    *out++ = digits[2 - i];
                }
            }
            return out;
        }
    }
    char* last = engine::WriteFixed(out, end, value, 3);
    if (last == nullptr) {
        return out;
    }
    // The point stops this loop at the latest, so the whole part's zeros, as in 100.000, are kept.
    while (last[-1] == '0') {
        --last;
    }
    return last[-1] == '.' ? last - 1 : last;  // fixed with three decimals always has its point
}

// Copies what fits and drops the rest, so a text longer than the buffer is cut instead of running
// past its end.
char* Append(char* out, char* end, std::string_view text) {
    for (char c : text) {
        if (out == end) {
            break;
        }
        *out++ = c;
    }
    return out;
}

}  // namespace

std::string_view SoundName(ID name) {
    return IsKnown(name) ? kIdentifiers[static_cast<std::size_t>(name)].name : std::string_view{};
}

SoundOperator::ConcurrentAudio::ConcurrentAudio(int count, const engine::AudioClip& audioClip,
                                                engine::GameObject* rootObject) {
    if (count <= 0 || rootObject == nullptr) {
        return;
    }
    aud.resize(static_cast<std::size_t>(count));
    for (engine::AudioSource*& player : aud) {
        player = &rootObject->world().AddComponent<engine::AudioSource>(*rootObject);
        player->clip = audioClip;
        player->playOnAwake = false;
        player->Stop();
    }
}

void SoundOperator::Awake() {
    instance = this;
    for (std::size_t i = 0; i < audioArray.size(); ++i) {
        const Identifier& id = kIdentifiers[i];
        audioArray[i] = ConcurrentAudio(id.players, this->*id.clip, soundFxGroup);
    }
}

void SoundOperator::OnDestroy() {
    // Another operator may have taken the place in its own Awake; the old one leaving must not
    // clear it.
    if (instance == this) {
        instance = nullptr;
    }
}

const SoundOperator::ConcurrentAudio& SoundOperator::Pool(ID name) const {
    // Static, because the caller gets a reference that must outlive this call. Unlike PoolOf, an
    // unknown value gives no warning.
    static const ConcurrentAudio kNone;
    return IsKnown(name) ? audioArray[static_cast<std::size_t>(name)] : kNone;
}

SoundOperator::ConcurrentAudio* SoundOperator::PoolOf(ID name) {
    if (!IsKnown(name)) {
        world().log().Warning(
            engine::FormatText("No sound {0}", std::to_string(static_cast<std::int32_t>(name))));
        return nullptr;
    }
    return &audioArray[static_cast<std::size_t>(name)];
}

engine::AudioSource* SoundOperator::ChoosePlayer(const ConcurrentAudio& pool) {
    // The longest played wins, not a free one: a pool restarts its first player rather than
    // letting a sound overlap itself.
    float bestPosition = -1;
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < pool.aud.size(); ++i) {
        const float position = pool.aud[i]->time();
        // Strictly greater, so a tie goes to the lower index: times 0, 1.2, 0.4 and 1.2 choose the
        // second player.
        if (position > bestPosition) {
            bestPosition = position;
            chosen = i;
        }
    }
    return pool.aud.empty() ? nullptr : pool.aud[chosen];
}

void SoundOperator::PlaySound(ID name) {
    const ConcurrentAudio* pool = PoolOf(name);
    engine::AudioSource* player = pool != nullptr ? ChoosePlayer(*pool) : nullptr;
    if (player == nullptr) {
        return;
    }
    // A player keeps the pitch and volume of its last use, which may have been random ones.
    player->pitch = 1;
    player->volume = 1;
    PlayOn(name, *player);
}

void SoundOperator::PlaySoundRandomPitch(ID name, float pitchLow, float pitchHigh, float volumeLow,
                                         float volumeHigh) {
    const ConcurrentAudio* pool = PoolOf(name);
    engine::AudioSource* player = pool != nullptr ? ChoosePlayer(*pool) : nullptr;
    if (player == nullptr) {
        return;
    }
    engine::Random& random = world().random;
    // Pitch is drawn before volume, and neither when there is no player; changing that shifts
    // later draws from the shared generator.
    player->pitch = random.Range(pitchLow, pitchHigh);
    player->volume = random.Range(volumeLow, volumeHigh);
    PlayOn(name, *player);
}

void SoundOperator::PlayButtonSound() {
    const ConcurrentAudio& pool = audioArray[static_cast<std::size_t>(ID::Button)];
    if (!pool.aud.empty()) {
        PlayOn(ID::Button, *pool.aud[0]);
    }
}

void SoundOperator::PlayOn(ID name, engine::AudioSource& player) {
    player.Play();
    // "Bottle pitch=1.047 volume=0.321 muted=0", built on the stack: a sound allocates nothing.
    char line[96];
    char* const end = line + sizeof line;
    char* out = Append(line, end, SoundName(name));
    out = Append(out, end, " pitch=");
    out = AppendNumber(out, end, player.pitch);
    out = Append(out, end, " volume=");
    out = AppendNumber(out, end, player.volume);
    out = Append(out, end, player.mute ? " muted=1" : " muted=0");
    world().Report("SOUND", std::string_view(line, static_cast<std::size_t>(out - line)));
}

void SoundOperator::MuteAll(engine::GameObject* group, bool value) {
    if (group == nullptr) {
        return;
    }
    // Only players on the group object itself are reached, not those on its children; other
    // components fail the cast and are skipped.
    for (std::size_t i = 0; i < group->componentCount(); ++i) {
        if (auto* player = dynamic_cast<engine::AudioSource*>(&group->GetComponentAt(i))) {
            player->mute = value;
        }
    }
}

void SoundOperator::MuteSound(bool value) {
    MuteAll(soundFxGroup, value);
}

void SoundOperator::MuteMusic(bool value) {
    MuteAll(musicGroup, value);
}

}  // namespace game
