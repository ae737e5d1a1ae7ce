#pragma once
// The standard coroutine support, wherever the C++ library lacks <coroutine>.
//
// Clang 14 with libc++ 13 (the WebAssembly toolchain) compiles C++20 coroutines but its library
// ships only <experimental/coroutine>, whose names clang 14 accepts only with a deprecation
// warning and never mixed with names in std. So where <coroutine> is missing, this header
// declares the parts the engine uses in std itself, over the compiler's own builtins, as the
// library's later versions do: coroutine_traits, coroutine_handle (with the noop handle),
// suspend_always and suspend_never.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace std {

template <class R, class = void>
struct __pb_coroutine_traits {};
template <class R>
struct __pb_coroutine_traits<R, void_t<typename R::promise_type> > {
  using promise_type = typename R::promise_type;
};

template <class R, class... Args>
struct coroutine_traits : __pb_coroutine_traits<R> {};

template <class Promise = void>
struct coroutine_handle;

template <>
struct coroutine_handle<void> {
  constexpr coroutine_handle() noexcept = default;
  constexpr coroutine_handle(nullptr_t) noexcept {}
  coroutine_handle& operator=(nullptr_t) noexcept {
    frame = nullptr;
    return *this;
  }
  constexpr void* address() const noexcept { return frame; }
  static constexpr coroutine_handle from_address(void* address) noexcept {
    coroutine_handle handle;
    handle.frame = address;
    return handle;
  }
  constexpr explicit operator bool() const noexcept { return frame != nullptr; }
  bool done() const { return __builtin_coro_done(frame); }
  void operator()() const { resume(); }
  void resume() const { __builtin_coro_resume(frame); }
  void destroy() const { __builtin_coro_destroy(frame); }

 protected:
  void* frame = nullptr;
};

template <class Promise>
struct coroutine_handle : coroutine_handle<> {
  constexpr coroutine_handle() noexcept = default;
  constexpr coroutine_handle(nullptr_t) noexcept {}
  static coroutine_handle from_promise(Promise& promise) {
    coroutine_handle handle;
    handle.frame = __builtin_coro_promise(std::addressof(promise), alignof(Promise), true);
    return handle;
  }
  static constexpr coroutine_handle from_address(void* address) noexcept {
    coroutine_handle handle;
    handle.frame = address;
    return handle;
  }
  Promise& promise() const {
    return *static_cast<Promise*>(__builtin_coro_promise(this->frame, alignof(Promise), false));
  }
};

inline bool operator==(coroutine_handle<> a, coroutine_handle<> b) noexcept { return a.address() == b.address(); }

struct noop_coroutine_promise {};

template <>
struct coroutine_handle<noop_coroutine_promise> : coroutine_handle<> {
  constexpr explicit operator bool() const noexcept { return true; }
  constexpr bool done() const noexcept { return false; }
  constexpr void operator()() const noexcept {}
  constexpr void resume() const noexcept {}
  constexpr void destroy() const noexcept {}
  noop_coroutine_promise& promise() const noexcept {
    return *static_cast<noop_coroutine_promise*>(
        __builtin_coro_promise(this->frame, alignof(noop_coroutine_promise), false));
  }

 private:
  friend coroutine_handle noop_coroutine() noexcept;
  coroutine_handle() noexcept { this->frame = __builtin_coro_noop(); }
};
using noop_coroutine_handle = coroutine_handle<noop_coroutine_promise>;
inline noop_coroutine_handle noop_coroutine() noexcept { return noop_coroutine_handle(); }

struct suspend_never {
  constexpr bool await_ready() const noexcept { return true; }
  constexpr void await_suspend(coroutine_handle<>) const noexcept {}
  constexpr void await_resume() const noexcept {}
};
struct suspend_always {
  constexpr bool await_ready() const noexcept { return false; }
  constexpr void await_suspend(coroutine_handle<>) const noexcept {}
  constexpr void await_resume() const noexcept {}
};

}  // namespace std
#endif
