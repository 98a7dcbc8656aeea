#pragma once
// <coroutine>, or where a standard library keeps coroutines only under std::experimental
// (the browser build's libc++), those names brought into std, which is where the compiler
// looks for them. Elsewhere this is <coroutine> and nothing more.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
