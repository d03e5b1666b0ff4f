/*
 * Turns build-time macros into named string constants and has the compiler check the form of each
 * one. Every source file that includes this header needs the macros defined beforehand as string
 * constants, quotes included. The constants go through IsServiceIdentifier inside static
 * assertions, so the checking costs nothing at run time. A constant added to the class is checked
 * only once it gets an assertion of its own below.
 */
#pragma once

#include <string_view>

// The games service's identifiers of our achievements and our leaderboard. They are settings of
// the build (cmake/GamesServiceIds.cmake), never written in code.
class GPGSIds {
  public:
    // A macro left undefined is an unknown name here and fails to compile, so a forgotten setting
    // cannot turn into an empty identifier.
    static constexpr const char* achievement_novice = ARMWRESTLE_ID_ACHIEVEMENT_NOVICE;
    static constexpr const char* achievement_expert = ARMWRESTLE_ID_ACHIEVEMENT_EXPERT;
    static constexpr const char* achievement_master = ARMWRESTLE_ID_ACHIEVEMENT_MASTER;
    static constexpr const char* achievement_break_the_limits =
        ARMWRESTLE_ID_ACHIEVEMENT_BREAK_THE_LIMITS;
    static constexpr const char* achievement_break_more_limits =
        ARMWRESTLE_ID_ACHIEVEMENT_BREAK_MORE_LIMITS;
    static constexpr const char* achievement_you_are_a_machine =
        ARMWRESTLE_ID_ACHIEVEMENT_YOU_ARE_A_MACHINE;
    static constexpr const char* achievement_transcendental_power_proved =
        ARMWRESTLE_ID_ACHIEVEMENT_TRANSCENDENTAL_POWER_PROVED;
    static constexpr const char* leaderboard_high_score = ARMWRESTLE_ID_LEADERBOARD_HIGH_SCORE;
    // Achievements of an earlier version of the game, still defined on the service.
    static constexpr const char* achievement_hoarder_obsolete =
        ARMWRESTLE_ID_ACHIEVEMENT_HOARDER_OBSOLETE;
    static constexpr const char* achievement_tippler_obsolete =
        ARMWRESTLE_ID_ACHIEVEMENT_TIPPLER_OBSOLETE;
};

namespace gpgs_ids_check {

// What the service assigns: 16 letters, digits, '-' or '_'. A value mistyped in the build
// settings stops the build here rather than reporting to nowhere.
constexpr bool IsServiceIdentifier(std::string_view id) {
    // The view's length runs up to the terminating null, so an empty setting counts 0 and is
    // refused, as are 15 or 17 characters.
    if (id.size() != 16) {
        return false;
    }
    for (const char c : id) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        // One bad character is enough: "AbCdEfGh 1234567" has the right length of 16 but fails at
        // the space.
        if (!letter && !digit && c != '-' && c != '_') {
            return false;
        }
    }
    // Only the form is proven: two well-formed identifiers swapped between settings still pass.
    return true;
}

// The message names the macro rather than the constant, so a failed build points straight at the
// setting to correct.
static_assert(IsServiceIdentifier(GPGSIds::achievement_novice),
              "ARMWRESTLE_ID_ACHIEVEMENT_NOVICE is not a 16-character identifier");
static_assert(IsServiceIdentifier(GPGSIds::achievement_expert),
              "ARMWRESTLE_ID_ACHIEVEMENT_EXPERT is not a 16-character identifier");
static_assert(IsServiceIdentifier(GPGSIds::achievement_master),
              "ARMWRESTLE_ID_ACHIEVEMENT_MASTER is not a 16-character identifier");
static_assert(IsServiceIdentifier(GPGSIds::achievement_break_the_limits),
              "ARMWRESTLE_ID_ACHIEVEMENT_BREAK_THE_LIMITS is not a 16-character identifier");
static_assert(IsServiceIdentifier(GPGSIds::achievement_break_more_limits),
              "ARMWRESTLE_ID_ACHIEVEMENT_BREAK_MORE_LIMITS is not a 16-character identifier");
static_assert(IsServiceIdentifier(GPGSIds::achievement_you_are_a_machine),
              "ARMWRESTLE_ID_ACHIEVEMENT_YOU_ARE_A_MACHINE is not a 16-character identifier");
static_assert(
    IsServiceIdentifier(GPGSIds::achievement_transcendental_power_proved),
    "ARMWRESTLE_ID_ACHIEVEMENT_TRANSCENDENTAL_POWER_PROVED is not a 16-character identifier");
static_assert(IsServiceIdentifier(GPGSIds::leaderboard_high_score),
              "ARMWRESTLE_ID_LEADERBOARD_HIGH_SCORE is not a 16-character identifier");
// The obsolete identifiers are held to the same rule, so a build must supply them too.
static_assert(IsServiceIdentifier(GPGSIds::achievement_hoarder_obsolete),
              "ARMWRESTLE_ID_ACHIEVEMENT_HOARDER_OBSOLETE is not a 16-character identifier");
static_assert(IsServiceIdentifier(GPGSIds::achievement_tippler_obsolete),
              "ARMWRESTLE_ID_ACHIEVEMENT_TIPPLER_OBSOLETE is not a 16-character identifier");

}  // namespace gpgs_ids_check
