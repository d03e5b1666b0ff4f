#pragma once

namespace sdl {

// Whether the program may start threads of its own: the browser's page has none (its build has
// no thread support), so what threads do elsewhere happens there between frames.
#if defined(__EMSCRIPTEN__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace sdl
