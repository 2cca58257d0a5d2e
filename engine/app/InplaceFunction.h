// InplaceFunction: a copyable callable like std::function whose target lives inside the object
// (Capacity bytes), so making, copying and calling one never touches the heap. For callbacks
// made in the middle of a frame (a pooled object's ready callback, a delayed action): a target
// too large for the buffer is a compile-time error, to be fixed by capturing less (a pointer
// to the state instead of the state). Empty when default-made or set to nullptr; calling an
// empty one is a programmer error.
#pragma once
#include <cassert>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, size_t Capacity = 64> class InplaceFunction;

template <typename R, typename... Args, size_t Capacity> class InplaceFunction<R(Args...), Capacity> {
 public:
  InplaceFunction() noexcept {}
  InplaceFunction(std::nullptr_t) noexcept {}
  template <typename F, typename D = std::decay_t<F>,
            typename = std::enable_if_t<!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, Args...>>>
  InplaceFunction(F&& f) {
    static_assert(sizeof(D) <= Capacity, "InplaceFunction: the callable's captures do not fit; capture less");
    static_assert(alignof(D) <= alignof(std::max_align_t), "InplaceFunction: the callable is over-aligned");
    // An empty target (a null pointer, an empty std::function) makes an empty function.
    if constexpr (std::is_constructible_v<bool, const D&>) {
      if (!static_cast<bool>(f)) return;
    }
    ::new (static_cast<void*>(_storage)) D(std::forward<F>(f));
    _ops = &opsFor<D>;
  }
  InplaceFunction(const InplaceFunction& o) {
    if (o._ops) o._ops->copy(_storage, o._storage);
    _ops = o._ops;
  }
  InplaceFunction(InplaceFunction&& o) noexcept {
    if (o._ops) o._ops->move(_storage, o._storage);
    _ops = o._ops;
    o.reset();
  }
  ~InplaceFunction() { reset(); }

  InplaceFunction& operator=(const InplaceFunction& o) {
    if (this != &o) {
      reset();
      if (o._ops) o._ops->copy(_storage, o._storage);
      _ops = o._ops;
    }
    return *this;
  }
  InplaceFunction& operator=(InplaceFunction&& o) noexcept {
    if (this != &o) {
      reset();
      if (o._ops) o._ops->move(_storage, o._storage);
      _ops = o._ops;
      o.reset();
    }
    return *this;
  }
  InplaceFunction& operator=(std::nullptr_t) noexcept {
    reset();
    return *this;
  }
  template <typename F, typename D = std::decay_t<F>,
            typename = std::enable_if_t<!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, Args...>>>
  InplaceFunction& operator=(F&& f) {
    InplaceFunction made(std::forward<F>(f));
    *this = std::move(made);
    return *this;
  }

  explicit operator bool() const noexcept { return _ops != nullptr; }
  friend bool operator==(const InplaceFunction& f, std::nullptr_t) noexcept { return !f; }
  friend bool operator!=(const InplaceFunction& f, std::nullptr_t) noexcept { return static_cast<bool>(f); }

  R operator()(Args... args) const {
    assert(_ops && "InplaceFunction: called while empty");
    return _ops->call(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*call)(void*, Args&&...);
    void (*copy)(void* to, const void* from);
    void (*move)(void* to, void* from);
    void (*destroy)(void*);
  };
  template <typename D> static constexpr Ops opsFor = {
      [](void* s, Args&&... a) -> R { return (*static_cast<D*>(s))(std::forward<Args>(a)...); },
      [](void* to, const void* from) { ::new (to) D(*static_cast<const D*>(from)); },
      [](void* to, void* from) { ::new (to) D(std::move(*static_cast<D*>(from))); },
      [](void* s) { static_cast<D*>(s)->~D(); },
  };

  void reset() noexcept {
    if (_ops) _ops->destroy(_storage);
    _ops = nullptr;
  }

  alignas(std::max_align_t) unsigned char _storage[Capacity];
  const Ops* _ops = nullptr;
};

}  // namespace engine
