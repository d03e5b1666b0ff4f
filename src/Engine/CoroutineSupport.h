#pragma once

// The coroutine library types under one name. The browser build's C++ library is older and has
// them only as the coroutines technical specification's <experimental/coroutine>; the compiler
// takes either, and the routines need nothing the two do not share.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::co
#else
#include <experimental/coroutine>
// Clang warns at every co_await that it will drop the experimental types; this library has no
// others. The pragma holds to the end of each file that includes this one.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::co
#endif
