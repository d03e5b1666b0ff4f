/*
 * Folds transcript lines into a pending hit, a pending result and the round flag; TakeFeel empties
 * the first two, while the flag lasts until the next STATE line.
 */
#include "Platform/Web/GameSignals.h"

#include <algorithm>

namespace web {

namespace {

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

}  // namespace

void GameSignals::Hear(std::string_view line) {
    if (StartsWith(line, "STATE ")) {
        const std::string_view state = line.substr(6);
        roundRunning_ = state == "Ready" || state == "Playing";
        if (state == "Result") {
            // The line does not say who won, so this is only noted until TakeFeel asks.
            result_ = true;
        }
    } else if (StartsWith(line, "SOUND VoiceFuddled ")) {
        // Relies on the order of Feel: a punch heard after this leaves Strike standing.
        feel_ = std::max(feel_, Feel::Strike);
    } else if (StartsWith(line, "SOUND Punch ")) {
        feel_ = std::max(feel_, Feel::Landing);
    }
}

const char* FeelName(GameSignals::Feel feel) {
    switch (feel) {
        case GameSignals::Feel::Landing:
            return "landing";
        case GameSignals::Feel::Strike:
            return "strike";
        case GameSignals::Feel::Win:
            return "win";
        case GameSignals::Feel::Loss:
            return "loss";
        case GameSignals::Feel::None:
            break;
    }
    return "";
}

}  // namespace web
