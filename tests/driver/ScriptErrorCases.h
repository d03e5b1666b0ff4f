/*
 * Holds a table of scripts that the runner must refuse, each with the line it fails on and part of
 * the message. The Runner test runs each one from a new start and expects status 1, an error that
 * opens with the line number, and the given words somewhere in it. The cases do not depend on each
 * other or on their order, so a new one can go in anywhere.
 */
#pragma once

#include <string>
#include <vector>

namespace driver_test {

// A script that must fail: the line it fails on and a piece of the message saying why.
struct ScriptErrorCase {
    std::string script;
    // Counted from 1, with comments and blank lines included: "jump" after a comment and an empty
    // line fails on 3.
    int line;
    // Matched as a substring, so a case can stop before the part of a message it does not mean to
    // pin.
    std::string why;
};

inline std::vector<ScriptErrorCase> ScriptErrorCases() {
    // The script with a zero byte is given its length of 9, because a plain literal would end at
    // that byte and leave the valid "frames 1". The upper bound of a tap follows the screen
    // command: after "screen 540 960", an X of 600 is out of range. Zero is refused as the count
    // of "frame", whose N starts at 1, though "frames 0" is accepted. Where a good line comes
    // first, the expected line is 2, which shows that the failure is tied to the line and not to
    // the script as a whole.
    return {
        {"tap x y", 1, "tap: X must be a pixel"},
        {"frames 2\nframes -1", 2, "frames: N must be a whole number"},
        {"frames 99999999999", 1, "frames: N must be a whole number"},
        {"frames 1.5", 1, "frames: N must be a whole number"},
        {"frames", 1, "frames: expected frames N, got 0 argument(s)"},
        {"seconds nan", 1, "seconds: S must be seconds"},
        {"seconds inf", 1, "seconds: S must be seconds"},
        {"seconds -0.5", 1, "seconds: S must be seconds"},
        {"seconds 1e9", 1, "seconds: S must be seconds"},
        {"tap 100000 10", 1, "tap: X must be a pixel from 0 to below"},
        {"tap 10 -1", 1, "tap: Y must be a pixel"},
        {"click 10", 1, "click: expected click X Y, got 1 argument(s)"},
        {"touch 1 2 3", 1, "touch: expected touch X Y, got 3 argument(s)"},
        {"dump now", 1, "dump: expected dump, got 1 argument(s)"},
        {"# a comment\n\n  jump 3", 3, "unknown command \"jump\""},
        {"Frames 1", 1, "unknown command \"Frames\""},
        {"focus maybe", 1, "focus: expected on or off"},
        {"pause", 1, "pause: expected pause on|off"},
        {"set HighScore ten", 1, "set: VALUE must be a 32-bit whole number"},
        {"set HighScore 99999999999", 1, "set: VALUE must be a 32-bit whole number"},
        {"set High=Score 1", 1, "set: KEY must be printable ASCII"},
        {"taps 1000 1", 1, "taps: RATE must be taps a second"},
        {"taps 0 1", 1, "taps: RATE must be taps a second"},
        {"taps 10 1 5", 1, "taps: give both X and Y"},
        {"until Playing 1", 1, "until Playing: the state is still"},
        {"frames 1\nuntil Lobby 3", 2,
         "until: unknown state \"Lobby\" (the states are Intro, InLobby"},
        {"until playing", 1, "until: unknown state \"playing\""},
        {"frames 1\nscreenshot shot.png", 2, "screenshot needs the window (armwrestle --script)"},
        {"until Intro -1", 1, "until: S must be seconds"},
        {"lift", 1, "lift: no finger is resting"},
        {"call NoSuchHandler", 1, "call: unknown handler \"NoSuchHandler\""},
        {"frames 1\n" + std::string(2000, 'a'), 2, "line is longer than 1024 bytes"},
        {std::string("frames 1\0", 9), 1, "unreadable line (control characters)"},
        // The commands a recording is made of.
        {"frame 0", 1, "frame: S must be seconds above 0 and at most"},
        {"frame 0.5", 1, "frame: S must be seconds above 0 and at most"},
        {"frame nan", 1, "frame: S must be seconds above 0"},
        {"frame 0.02 0", 1, "frame: N must be a whole number from 1"},
        {"frame 0.02 99999999999", 1, "frame: N must be a whole number from 1"},
        {"frame", 1, "frame: expected frame S [N], got 0 argument(s)"},
        {"finger press 0 1 2", 1, "finger: expected down, move or up"},
        {"finger down x 1 2", 1, "finger: ID must be a 32-bit whole number"},
        {"finger down 0 1", 1, "finger: expected finger down|move|up ID X Y"},
        {"mouse up 1 inf", 1, "mouse: X and Y must be numbers"},
        {"mouse down 1x 2", 1, "mouse: X and Y must be numbers"},
        {"key home", 1, "key: the only key is back"},
        {"touchscreen maybe", 1, "touchscreen: expected on or off"},
        {"screen 0 960", 1, "screen: W and H must be pixels from 1 to 10000"},
        {"screen 540 1e4", 1, "screen: W and H must be pixels"},
        {"screen 540 960\ntap 600 10", 2, "tap: X must be a pixel from 0 to below 540"},
    };
}

}  // namespace driver_test
