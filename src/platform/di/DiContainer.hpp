#pragma once
// The dependency-injection container: it creates the game's controllers, streams and services,
// wires them together and runs their lifecycle hooks. Main thread only.
//
// Keys. A binding is keyed by (type, identifier); the empty identifier means none. A key may have
// several producers, kept in binding order: a single resolution of such a key is an error, a list
// resolution returns them all. A key not bound here is looked up in the parent container; a list
// resolution returns this container's producers followed by its ancestors'.
//
// Binding (before Start; binding afterwards throws BindingError):
//   BindSingle<Impl>(Interfaces<IFoo, IBar>{}, {.bindSelf, .lazy, .id})
//       one Impl made by the container, resolvable as each listed contract (and as Impl when
//       bindSelf). Eager ones are made at Start, in binding order; lazy ones when first resolved.
//   BindSingle<Impl>(contracts, options, factory)
//       the same, made by `factory()` (returns std::unique_ptr<Impl>) instead of `new Impl()`.
//   BindInstance(object, Interfaces<...>{}, {.bindSelf, .hooks, .id})
//       an object made elsewhere, by reference; never destroyed by the container. Injected at
//       Start when it declares Inject (once per object and class, however often it is bound);
//       Initialize and Dispose only when `hooks` is set.
//   BindGetter<T>(getter, id)
//       `getter()` returns T& or T*, called at every resolution (nullptr counts as not bound).
//   Install<TInstaller>(args...) / Install(installer) / Install(std::unique_ptr<Installer>)
//       runs InstallBindings now; an installer the container created lives as long as it.
//
// Start(): constructs every eager singleton (binding order), then injects every object that
// declares `void Inject(di::Injector&)`, collecting every failure; if there is any it throws one
// ResolutionError listing them all, one per line. Otherwise it calls Initialize on every
// initialisable (IInitializable) in binding order. An object the container makes is always
// registered for the hooks it implements. Cycles between singletons are fine: all are made before
// any is injected.
// Start(afterInjection) runs `afterInjection` once every object is injected without failure and
// before the first Initialize (the scene loader activates the scene's objects there); an
// exception from it fails the start like an injection failure.
//
// Lazy singletons are made and injected when first resolved (during injection at Start or any
// time after). Made before the initialise step, they are initialised in binding order with the
// others; made after it has begun, they are initialised at once. They are validated when made:
// resolved outside Start, their injection failures are thrown as a ResolutionError then.
// A lazy singleton whose making failed (an injection failure, or an exception from its factory
// or its Inject) is kept as failed: it is never handed out, initialised or disposed, and every
// later resolution fails with the same error (a requester's injection records it as a failure).
// A factory that resolves, directly or through what it resolves, a type that is still being
// made would recurse for ever: that resolution fails with one ResolutionError naming the cycle
// ("A -> B -> A"), and every singleton on the cycle is kept as failed with it.
//
// Resolution (after Start for container-made objects; instances and getters at any time):
//   Resolve<T>(id) -> T&            throws ResolutionError when missing, ambiguous or unavailable
//   TryResolve<T>(id) -> T*         nullptr when missing; ambiguous or unavailable still throw
//   ResolveAll<T>(id) -> vector<T*> every producer, in binding order
//
// Late injection: InjectInstance(object) injects an object made after Start (a scene object
// instantiated at run time) from this container, throwing one ResolutionError that lists every
// failure. The object is neither bound nor tracked: no hook runs on it.
//
// Teardown: Dispose() = DisposeHooks() then DestroyOwned(), each idempotent; the destructor
// calls Dispose(). DisposeHooks calls Dispose on every disposable (IDisposable) in binding order;
// the engine destroys the scene's objects before calling DestroyOwned, which destroys what the
// container made in reverse creation order. After a failed Start no hook runs.
// An exception thrown by Initialize or Dispose is logged at error level; the others still run.
//
// Description: DescribeBindings() lists this container's own bindings (not its parent's) in
// binding order, one entry per key and producer (BindingDescription.hpp); it makes nothing and
// may be called in any phase.
//
// Sub-contexts: AddSubContext(name, child) registers a child container (not owned; it must be
// removed or outlive its use), FindSubContext(name) returns it or nullptr.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/di/BindingDescription.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Installer.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/di/TypeId.hpp"

namespace di {

struct SingleOptions {
  bool bindSelf = false;  // also resolvable as the class itself
  bool lazy = false;      // made at first resolution instead of at Start
  std::string_view id;    // identifier of every key bound; copied at the call
};

struct InstanceOptions {
  bool bindSelf = true;  // resolvable as the object's own class
  bool hooks = false;    // run Initialize and Dispose on it
  std::string_view id;   // identifier of every key bound; copied at the call
};

namespace detail {

// What the container needs to handle one object of a given class, made once per class.
struct ObjectOps {
  TypeId type;
  void (*destroy)(void*) noexcept;                   // null for objects made elsewhere
  void (*inject)(void*, Injector&);                  // null when the class declares no Inject
  IInitializable* (*initializable)(void*) noexcept;  // null when the class is not initialisable
  IDisposable* (*disposable)(void*) noexcept;        // null when the class is not disposable
};

template <class T, bool kOwned>
struct OpsFor {
  static void Destroy(void* object) noexcept { delete static_cast<T*>(object); }
  static void Inject(void* object, Injector& in) { static_cast<T*>(object)->Inject(in); }
  static IInitializable* AsInitializable(void* object) noexcept { return static_cast<T*>(object); }
  static IDisposable* AsDisposable(void* object) noexcept { return static_cast<T*>(object); }

  static constexpr ObjectOps Make() {
    ObjectOps ops{TypeIdOf<T>(), nullptr, nullptr, nullptr, nullptr};
    if constexpr (kOwned) ops.destroy = &Destroy;
    if constexpr (Injectable<T>) ops.inject = &Inject;
    if constexpr (std::is_base_of_v<IInitializable, T>) ops.initializable = &AsInitializable;
    if constexpr (std::is_base_of_v<IDisposable, T>) ops.disposable = &AsDisposable;
    return ops;
  }
};

template <class T, bool kOwned>
inline constexpr ObjectOps kOps = OpsFor<T, kOwned>::Make();

template <class T>
void* Construct() {
  return new T();
}

// From the object's own class to the type it is bound as (adjusts for multiple inheritance).
template <class T, class I>
void* CastTo(void* object) noexcept {
  return static_cast<I*>(static_cast<T*>(object));
}

}  // namespace detail

class DiContainer {
 public:
  explicit DiContainer(DiContainer* parent = nullptr) : parent_(parent) {}
  ~DiContainer();
  DiContainer(const DiContainer&) = delete;
  DiContainer& operator=(const DiContainer&) = delete;

  DiContainer* Parent() const { return parent_; }

  // --- binding -------------------------------------------------------------------------------

  template <class Impl, class... I>
  void BindSingle(Interfaces<I...> contracts = {}, SingleOptions options = {}) {
    static_assert(std::is_default_constructible_v<Impl>,
                  "BindSingle without a factory needs a default-constructible class");
    BindSingleImpl<Impl>(contracts, options, &detail::Construct<Impl>, {});
  }

  template <class Impl, class... I, class Factory>
  requires std::is_convertible_v<std::invoke_result_t<Factory&>, std::unique_ptr<Impl>>
  void BindSingle(Interfaces<I...> contracts, SingleOptions options, Factory factory) {
    BindSingleImpl<Impl>(contracts, options, nullptr, [factory = std::move(factory)]() mutable -> void* {
      std::unique_ptr<Impl> made = factory();
      return made.release();
    });
  }

  template <class T, class... I>
  void BindInstance(T& instance, Interfaces<I...> /*contracts*/ = {}, InstanceOptions options = {}) {
    static_assert(!std::is_const_v<T>, "BindInstance needs a modifiable object");
    CheckContracts<T>(Interfaces<I...>{});
    void* object = static_cast<void*>(std::addressof(instance));
    const std::uint32_t record = AddInstanceRecord(detail::kOps<T, false>, object, options.hooks);
    (AddProducer(TypeIdOf<I>(), options.id, {&detail::CastTo<T, I>, record}), ...);
    if (options.bindSelf) AddProducer(TypeIdOf<T>(), options.id, {&detail::CastTo<T, T>, record});
  }

  // `getter` returns T& or T*; it is called at every resolution of the key.
  template <class T, class Getter>
  void BindGetter(Getter getter, std::string_view id = {}) {
    using Result = std::invoke_result_t<Getter&>;
    static_assert(std::is_same_v<Result, T&> || std::is_convertible_v<Result, T*>,
                  "BindGetter<T> needs a getter returning T& or T*");
    AddGetter(TypeIdOf<T>(), id, [getter = std::move(getter)]() mutable -> void* {
      if constexpr (std::is_reference_v<Result>) {
        return static_cast<void*>(std::addressof(getter()));
      } else {
        return static_cast<void*>(static_cast<T*>(getter()));
      }
    });
  }

  template <class TInstaller, class... Args>
  TInstaller& Install(Args&&... args) {
    static_assert(std::is_base_of_v<Installer, TInstaller>, "Install<T> needs a class derived from di::Installer");
    auto installer = std::make_unique<TInstaller>(std::forward<Args>(args)...);
    TInstaller& result = *installer;
    Install(std::unique_ptr<Installer>(std::move(installer)));
    return result;
  }
  void Install(Installer& installer);
  Installer& Install(std::unique_ptr<Installer> installer);

  void AddSubContext(std::string name, DiContainer& child);
  void RemoveSubContext(std::string_view name);
  DiContainer* FindSubContext(std::string_view name) const;

  // --- life cycle ----------------------------------------------------------------------------

  void Start();
  void Start(const std::function<void()>& afterInjection);
  void Dispose();
  void DisposeHooks();
  void DestroyOwned();

  // --- resolution ----------------------------------------------------------------------------

  template <class T>
  T& Resolve(std::string_view id = {}) {
    const Resolution found = ResolveOne(TypeIdOf<T>(), id, nullptr);
    if (found.outcome != Outcome::Found) ThrowFailure(found, TypeIdOf<T>(), id);
    return *static_cast<T*>(found.pointer);
  }

  template <class T>
  T* TryResolve(std::string_view id = {}) {
    const Resolution found = ResolveOne(TypeIdOf<T>(), id, nullptr);
    if (found.outcome == Outcome::Found) return static_cast<T*>(found.pointer);
    if (IsMissing(found.outcome)) return nullptr;
    ThrowFailure(found, TypeIdOf<T>(), id);
  }

  template <class T>
  std::vector<T*> ResolveAll(std::string_view id = {}) {
    std::vector<T*> result;
    const Resolution failed = ResolveAllInto(TypeIdOf<T>(), id, &result, &AppendAs<T>, nullptr);
    if (failed.outcome != Outcome::Found) ThrowFailure(failed, TypeIdOf<T>(), id);
    return result;
  }

  // --- description ---------------------------------------------------------------------------

  // This container's bindings in binding order (DiContainerDescription.cpp).
  std::vector<BindingDescription> DescribeBindings() const;

  // --- late injection ------------------------------------------------------------------------

  template <class T>
  void InjectInstance(T& object) {
    static_assert(Injectable<T>, "InjectInstance needs a class that declares Inject");
    CheckInjectionOpen(TypeIdOf<T>());
    std::vector<std::string> failures;
    Injector in(*this, TypeIdOf<T>(), failures);
    object.Inject(in);
    ThrowIfFailed(failures);
  }

 private:
  friend class Injector;

  enum class Phase : std::int32_t {
    Binding,
    Constructing,
    Injecting,
    Initializing,
    Running,
    Failed,
    Disposing,
    Destroyed
  };
  enum class Outcome : std::int32_t { Found, Missing, MissingIdentifier, Ambiguous, Unavailable, Empty, Failed };

  struct Resolution {
    void* pointer = nullptr;
    Outcome outcome = Outcome::Found;
    std::uint32_t producers = 0;         // Ambiguous: how many
    const DiContainer* owner = nullptr;  // Unavailable: whose object it is
    std::exception_ptr failure;          // Failed: why the object could not be made
    bool reported = false;               // Failed: its failures are already in the requester's list
  };

  // One way to produce a key's object: an object record and the cast to the bound type, or a
  // getter (cast is null) and its index.
  struct Producer {
    void* (*cast)(void*) noexcept;
    std::uint32_t index;
  };

  struct Slot {
    std::string id;
    std::vector<Producer> producers;
  };

  // One object the container knows: made by it (owned) or bound from elsewhere.
  struct Record {
    const detail::ObjectOps* ops;
    void* object = nullptr;
    void* (*construct)() = nullptr;  // default construction, or
    std::function<void*()> factory;  // a factory
    bool owned = false;
    bool lazy = false;
    bool hooks = false;  // Initialize and Dispose apply
    bool injected = false;
    bool initialized = false;
    bool disposed = false;
    bool making = false;         // a lazy singleton between the start of its making and its end
    std::exception_ptr failure;  // a lazy singleton whose making failed: the error it fails with
  };

  // One key bound to one producer, kept in binding order for DescribeBindings only.
  struct BindingEntry {
    TypeId type;
    std::string id;
    Producer producer;
  };

  using Append = void (*)(void* list, void* item);

  template <class T>
  static void AppendAs(void* list, void* item) {
    static_cast<std::vector<T*>*>(list)->push_back(static_cast<T*>(item));
  }

  template <class Impl, class... I>
  void BindSingleImpl(Interfaces<I...> /*contracts*/, SingleOptions options, void* (*construct)(),
                      std::function<void*()>&& factory) {
    static_assert(!std::is_abstract_v<Impl>, "BindSingle needs a concrete class");
    CheckContracts<Impl>(Interfaces<I...>{});
    const std::uint32_t record = AddSingleRecord(detail::kOps<Impl, true>, options.lazy, construct, std::move(factory));
    (AddProducer(TypeIdOf<I>(), options.id, {&detail::CastTo<Impl, I>, record}), ...);
    if (options.bindSelf) AddProducer(TypeIdOf<Impl>(), options.id, {&detail::CastTo<Impl, Impl>, record});
  }

  static bool IsMissing(Outcome outcome) {
    return outcome == Outcome::Missing || outcome == Outcome::MissingIdentifier || outcome == Outcome::Empty;
  }

  void CheckBindingOpen(std::string_view what) const;
  void CheckInjectionOpen(TypeId type) const;
  static void ThrowIfFailed(const std::vector<std::string>& failures);
  std::uint32_t AddSingleRecord(const detail::ObjectOps& ops, bool lazy, void* (*construct)(),
                                std::function<void*()> factory);
  std::uint32_t AddInstanceRecord(const detail::ObjectOps& ops, void* object, bool hooks);
  void AddProducer(TypeId type, std::string_view id, Producer producer);
  void AddGetter(TypeId type, std::string_view id, std::function<void*()> getter);

  const Slot* FindLocal(TypeId type, std::string_view id) const;
  bool HasType(TypeId type) const;
  Resolution ResolveOne(TypeId type, std::string_view id, std::vector<std::string>* failures);
  Resolution ResolveAllInto(TypeId type, std::string_view id, void* list, Append append,
                            std::vector<std::string>* failures);
  Resolution Produce(const Producer& producer, std::vector<std::string>* failures);

  void Create(std::uint32_t index);
  bool CreateLazy(std::uint32_t index, std::vector<std::string>* failures);
  void* Construct(Record& record);
  [[noreturn]] void ThrowCycle(std::uint32_t index);
  void InjectRecord(Record& record, std::vector<std::string>& failures);
  void InitializeRecord(Record& record);
  bool CanCreateLazy() const;

  std::string Describe(const Resolution& failure, TypeId type, std::string_view id, std::string_view requester) const;
  [[noreturn]] void ThrowFailure(const Resolution& failure, TypeId type, std::string_view id) const;

  DiContainer* parent_;
  Phase phase_ = Phase::Binding;
  std::vector<Record> records_;                             // binding order
  std::vector<std::uint32_t> creationOrder_;                // indices into records_
  std::vector<std::uint32_t> making_;                       // lazy singletons being made, outermost first
  std::unordered_map<TypeId, std::vector<Slot>> bindings_;  // slots of one type, by identifier
  std::vector<std::function<void*()>> getters_;
  std::unordered_map<const void*, std::vector<std::uint32_t>> instanceRecords_;  // by object address
  std::vector<std::pair<std::string, DiContainer*>> subContexts_;
  std::vector<std::unique_ptr<Installer>> installers_;
  std::vector<BindingEntry> bindingLog_;  // every AddProducer call, in order
};

}  // namespace di
