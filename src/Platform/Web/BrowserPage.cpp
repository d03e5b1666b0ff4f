#include "Platform/Web/BrowserPage.h"

#include <emscripten.h>

namespace web {

namespace {

// clang-format off
EM_JS(void, PageShowGame, (), {
    if (Module.onGameShown) Module.onGameShown();
});

EM_JS(void, PageShowProblem, (const char* text), {
    if (Module.onProblem) Module.onProblem(UTF8ToString(text));
});

// Chrome lets audio start on touchend and pointerup, not on touchstart (which is what OpenAL's
// own resumption waits for), so the page resumes every context of ours on the first of these.
EM_JS(void, PageStartAudioOnFirstGesture, (), {
    var gestures = ['touchend', 'pointerup', 'keydown'];
    var resume = function() {
        var waiting = false;
        for (var id in AL.contexts) {
            var context = AL.contexts[id].audioCtx;
            if (context.state !== 'running') {
                context.resume();
                waiting = true;
            }
        }
        if (!waiting) {
            gestures.forEach(function(name) { document.removeEventListener(name, resume, true); });
        }
    };
    gestures.forEach(function(name) { document.addEventListener(name, resume, true); });
});

// A hidden tab gets no frames, so hiding (and showing) the tab ends the wait as well: the game
// hears of it at once, pauses and falls silent.
EM_ASYNC_JS(void, PageWaitForNextFrame, (), {
    await new Promise(function(resolve) {
        var done = function() {
            document.removeEventListener('visibilitychange', done);
            resolve();
        };
        requestAnimationFrame(done);
        document.addEventListener('visibilitychange', done);
    });
});

EM_JS(void, PageScriptEnded, (int status), {
    if (Module.onScriptEnded) Module.onScriptEnded(status);
});

EM_JS(void, PageFeel, (const char* name), {
    if (Module.onFeel) Module.onFeel(UTF8ToString(name));
});

EM_JS(void, PageKeepScreenOn, (bool on), {
    if (Module.onKeepScreenOn) Module.onKeepScreenOn(!!on);
});

EM_JS(void, PageShowNotice, (const char* text), {
    if (Module.onNotice) Module.onNotice(UTF8ToString(text));
});

EM_JS(int, PageTakeBackPresses, (), {
    var presses = Module.backPresses || 0;
    Module.backPresses = 0;
    return presses;
});

EM_JS(double, PageDevicePixelRatio, (), {
    return (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
});

// SDL sizes the canvas again on a resize, with the ratio it reads (src/Platform/Web/pixel-ratio.js).
EM_JS(void, PageDrawAtPixelRatio, (double ratio), {
    Module.pixelRatioCap = ratio;
    window.dispatchEvent(new Event('resize'));
});
// clang-format on

}  // namespace

void ShowGame() {
    PageShowGame();
}

void ShowProblem(const char* text) {
    PageShowProblem(text);
}

void StartAudioOnFirstGesture() {
    PageStartAudioOnFirstGesture();
}

void WaitForNextFrame() {
    PageWaitForNextFrame();
}

void ScriptEnded(int status) {
    PageScriptEnded(status);
}

void Feel(const char* name) {
    PageFeel(name);
}

void KeepScreenOn(bool on) {
    PageKeepScreenOn(on);
}

void ShowNotice(const char* text) {
    PageShowNotice(text);
}

int TakeBackPresses() {
    return PageTakeBackPresses();
}

double DevicePixelRatio() {
    return PageDevicePixelRatio();
}

void DrawAtPixelRatio(double ratio) {
    PageDrawAtPixelRatio(ratio);
}

}  // namespace web
