/*
 * Keeps what to make and which keys lead to it, then resolves keys through a chain of parent
 * containers. Binding fills the records, slots and getters; Start makes the eager singletons,
 * injects the objects that exist and runs their Initialize hooks, each pass in record order.
 * Resolution leads from a key's slot to a producer, and from there to a getter or a record, making
 * lazy singletons on demand. Teardown runs the Dispose hooks, then destroys owned objects in
 * reverse order of creation. The phase decides which of these steps are allowed.
 */
#include "platform/di/DiContainer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "platform/di/DiErrors.hpp"
#include "platform/log/Log.hpp"

namespace di {
namespace {

std::string KeyText(TypeId type, std::string_view id) {
  if (id.empty()) return std::string(type.Name());
  return fmt::format("{} with identifier \"{}\"", type.Name(), id);
}

std::string StartFailureText(const std::vector<std::string>& failures) {
  std::string text = fmt::format("the container could not start, {} injection failure{}:", failures.size(),
                                 failures.size() == 1 ? "" : "s");
  for (const std::string& failure : failures) {
    text += '\n';
    text += failure;
  }
  return text;
}

// What a lazy singleton whose injection failed fails with.
std::string MakingFailureText(TypeId type, std::vector<std::string>::const_iterator first,
                              std::vector<std::string>::const_iterator last) {
  // Only the failures this object added are in the range; the list itself may begin with those of
  // other objects.
  const auto count = static_cast<std::size_t>(last - first);
  std::string text =
      fmt::format("{} could not be made, {} injection failure{}:", type.Name(), count, count == 1 ? "" : "s");
  for (auto it = first; it != last; ++it) {
    text += '\n';
    text += *it;
  }
  return text;
}

// An exception_ptr cannot be inspected directly, so the error is rethrown and caught here to read
// its text. The pointer must not be null.
std::string ErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& caught) {
    return caught.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

// A failure text on one line, so that it can be one line of a list of failures.
std::string OneLine(const std::string& text) {
  std::string line;
  line.reserve(text.size());
  for (const char c : text) {
    if (c != '\n') {
      line += c;
    } else {
      // A break after a colon becomes a space and any other a semicolon: "failed:\na\nb" becomes
      // "failed: a; b".
      line += (!line.empty() && line.back() == ':') ? " " : "; ";
    }
  }
  return line;
}

// The error of factories that resolve one another in a circle. Every singleton on the circle
// keeps this one error as it is, so the caller sees the circle named once.
class CycleError final : public ResolutionError {
 public:
  using ResolutionError::ResolutionError;
};

// Logs and swallows whatever the hook throws, so one failing hook does not keep the loops in Start
// and DisposeHooks from reaching the next object.
template <class Hook>
void RunHook(TypeId type, const char* hookName, Hook&& hook) noexcept {
  try {
    hook();
  } catch (const std::exception& error) {
    logging::Error("{}.{} threw: {}", type.Name(), hookName, error.what());
  } catch (...) {
    logging::Error("{}.{} threw an exception that is not a std::exception", type.Name(), hookName);
  }
}

}  // namespace

DiContainer::~DiContainer() { Dispose(); }

// --- binding ---------------------------------------------------------------------------------

void DiContainer::CheckBindingOpen(std::string_view what) const {
  if (phase_ != Phase::Binding) throw BindingError(fmt::format("cannot {}: the container has already started", what));
}

std::uint32_t DiContainer::AddSingleRecord(const detail::ObjectOps& ops, bool lazy, void* (*construct)(),
                                           std::function<void*()> factory) {
  // The phase is tested before the call so that the message is formatted only when it is needed.
  if (phase_ != Phase::Binding) CheckBindingOpen(fmt::format("bind {}", ops.type.Name()));
  Record& record = records_.emplace_back();
  record.ops = &ops;
  record.construct = construct;
  record.factory = std::move(factory);
  record.owned = true;
  record.lazy = lazy;
  record.hooks = true;
  // Producers refer to records by index, because records_ may move its elements while bindings are
  // still being added.
  return static_cast<std::uint32_t>(records_.size() - 1);
}

std::uint32_t DiContainer::AddInstanceRecord(const detail::ObjectOps& ops, void* object, bool hooks) {
  if (phase_ != Phase::Binding) CheckBindingOpen(fmt::format("bind an instance of {}", ops.type.Name()));
  // An object bound several times (under different keys) is still one object: injected once,
  // its hooks run once.
  std::vector<std::uint32_t>& same = instanceRecords_[object];
  // Both the address and the ops must match, since objects of different types can share an
  // address, such as a struct and its first member. Hooks are joined by "or": bound first without
  // hooks and then with them, the object runs them.
  for (const std::uint32_t index : same) {
    Record& record = records_[index];
    if (record.ops == &ops) {
      record.hooks = record.hooks || hooks;
      return index;
    }
  }
  Record& record = records_.emplace_back();
  record.ops = &ops;
  record.object = object;
  record.hooks = hooks;
  const auto index = static_cast<std::uint32_t>(records_.size() - 1);
  same.push_back(index);
  return index;
}

void DiContainer::AddProducer(TypeId type, std::string_view id, Producer producer) {
  // The log keeps the order of all binding calls, while bindings_ groups them by type for lookup.
  bindingLog_.push_back({type, std::string(id), producer});
  std::vector<Slot>& slots = bindings_[type];
  for (Slot& slot : slots) {
    if (slot.id == id) {
      // A second producer under the same key is accepted here. ResolveOne then reports the key as
      // ambiguous, while ResolveAllInto hands out both.
      slot.producers.push_back(producer);
      return;
    }
  }
  Slot& slot = slots.emplace_back();
  slot.id = id;
  slot.producers.push_back(producer);
}

void DiContainer::AddGetter(TypeId type, std::string_view id, std::function<void*()> getter) {
  if (phase_ != Phase::Binding) CheckBindingOpen(fmt::format("bind a getter of {}", type.Name()));
  getters_.push_back(std::move(getter));
  // The null cast marks the producer as a getter: Produce then reads its index as a place in
  // getters_, not in records_.
  AddProducer(type, id, {nullptr, static_cast<std::uint32_t>(getters_.size() - 1)});
}

void DiContainer::Install(Installer& installer) {
  CheckBindingOpen("install an installer");
  installer.InstallBindings(*this);
}

Installer& DiContainer::Install(std::unique_ptr<Installer> installer) {
  if (!installer) throw BindingError("cannot install an installer that is null");
  CheckBindingOpen("install an installer");
  // Kept before it runs, so that it outlives any binding it makes even if it throws; the
  // reference stays valid when nested installs grow the list.
  Installer& kept = *installers_.emplace_back(std::move(installer));
  kept.InstallBindings(*this);
  return kept;
}

void DiContainer::AddSubContext(std::string name, DiContainer& child) {
  if (FindSubContext(name) != nullptr)
    throw BindingError(fmt::format("sub-context \"{}\" is already registered", name));
  // The child is not owned. It has to be removed by name before it is destroyed, or FindSubContext
  // would return a dangling pointer.
  subContexts_.emplace_back(std::move(name), &child);
}

void DiContainer::RemoveSubContext(std::string_view name) {
  std::erase_if(subContexts_, [name](const auto& entry) { return entry.first == name; });
}

DiContainer* DiContainer::FindSubContext(std::string_view name) const {
  for (const auto& [entryName, child] : subContexts_) {
    if (entryName == name) return child;
  }
  return nullptr;
}

void DiContainer::CheckInjectionOpen(TypeId type) const {
  // From the end of Start's injection step (the objects activated there may instantiate more).
  if (phase_ == Phase::Injecting || phase_ == Phase::Initializing || phase_ == Phase::Running) return;
  // Two wordings cover the refused phases: Binding and Constructing read as not started, while a
  // failed, disposing or destroyed container reads as not running.
  throw BindingError(fmt::format(
      "cannot inject {} late: the container {}", type.Name(),
      phase_ == Phase::Binding || phase_ == Phase::Constructing ? "has not started yet" : "is not running"));
}

void DiContainer::ThrowIfFailed(const std::vector<std::string>& failures) {
  if (failures.empty()) return;
  std::string text = fmt::format("injection failed, {} failure{}:", failures.size(), failures.size() == 1 ? "" : "s");
  for (const std::string& failure : failures) {
    text += '\n';
    text += failure;
  }
  throw ResolutionError(text);
}

// --- life cycle ------------------------------------------------------------------------------

void DiContainer::Start() { Start(nullptr); }

// Each pass covers the whole container before the next begins, so an Initialize hook finds the
// eager objects already injected. A throw from any pass leaves the phase at Failed; objects made
// so far stay until DestroyOwned, which destroys them without Dispose hooks.
void DiContainer::Start(const std::function<void()>& afterInjection) {
  if (phase_ != Phase::Binding) throw BindingError("Start can only be called once, before teardown");
  try {
    phase_ = Phase::Constructing;
    // One place per record is enough for eager and lazy objects together, so noting a new object
    // for destruction later needs no reallocation.
    creationOrder_.reserve(records_.size());
    for (std::uint32_t index = 0; index < records_.size(); ++index) {
      // Lazy singletons cannot be made in this phase, so a factory that resolves here gets only
      // those eager singletons of this container that come earlier in record order.
      if (records_[index].owned && !records_[index].lazy) Create(index);
    }

    // Bindings are closed, so records_ no longer moves while objects are injected.
    phase_ = Phase::Injecting;
    std::vector<std::string> failures;
    for (Record& record : records_) {
      // A lazy singleton made during this pass was injected by CreateLazy, which the flag shows;
      // one that nobody asked for still has no object. Failures are collected over all records, so
      // that one error lists them together.
      if (record.object != nullptr && !record.injected) InjectRecord(record, failures);
    }
    if (!failures.empty()) throw ResolutionError(StartFailureText(failures));
    // Still in the Injecting phase: lazy singletons resolved by this callback are made and
    // injected at once, but their Initialize waits for the loop below.
    if (afterInjection) afterInjection();

    phase_ = Phase::Initializing;
    for (Record& record : records_) {
      if (record.object != nullptr) InitializeRecord(record);
    }
    phase_ = Phase::Running;
  } catch (...) {
    phase_ = Phase::Failed;
    throw;
  }
}

void DiContainer::Dispose() {
  DisposeHooks();
  DestroyOwned();
}

void DiContainer::DisposeHooks() {
  if (phase_ == Phase::Disposing || phase_ == Phase::Destroyed) return;
  // Read before the phase is overwritten. Initializing counts as started, so teardown asked for by
  // an Initialize hook still runs the Dispose hooks.
  const bool started = phase_ == Phase::Running || phase_ == Phase::Initializing;
  phase_ = Phase::Disposing;
  if (!started) return;
  // Hooks run in record order, unlike destruction. Objects already made can still be resolved
  // meanwhile, but no lazy singleton is made any more.
  for (Record& record : records_) {
    if (record.object == nullptr || !record.hooks || record.disposed || record.failure ||
        record.ops->disposable == nullptr)
      continue;
    record.disposed = true;
    IDisposable* disposable = record.ops->disposable(record.object);
    RunHook(record.ops->type, "Dispose", [disposable] { disposable->Dispose(); });
  }
}

void DiContainer::DestroyOwned() {
  if (phase_ == Phase::Destroyed) return;
  DisposeHooks();
  // Set before the first destructor runs, so that Produce refuses every record of this container
  // while objects are going away.
  phase_ = Phase::Destroyed;
  // Objects made in the order A, B, C are destroyed as C, B, A. Bound instances never enter
  // creationOrder_, so they are left to their owner.
  for (auto it = creationOrder_.rbegin(); it != creationOrder_.rend(); ++it) {
    Record& record = records_[*it];
    void* object = record.object;
    record.object = nullptr;
    record.ops->destroy(object);
  }
  creationOrder_.clear();
}

bool DiContainer::CanCreateLazy() const {
  return phase_ == Phase::Injecting || phase_ == Phase::Initializing || phase_ == Phase::Running;
}

void* DiContainer::Construct(Record& record) {
  void* object = record.construct != nullptr ? record.construct() : record.factory();
  // A null object would look like one not yet made, so it is refused here.
  if (object == nullptr) throw BindingError(fmt::format("the factory of {} returned nothing", record.ops->type.Name()));
  return object;
}

void DiContainer::Create(std::uint32_t index) {
  Record& record = records_[index];
  record.object = Construct(record);
  creationOrder_.push_back(index);  // Start injects every eager object afterwards
}

// Returns true only when the injection failures already stand in the requester's list, so that
// they need not be reported again. After false, the record's failure tells whether the object was
// made.
bool DiContainer::CreateLazy(std::uint32_t index, std::vector<std::string>* failures) {
  Record& record = records_[index];
  // Made, injected and validated now. Its injection failures go to the requester's list when
  // there is one (Start's, or that of the lazy singleton that asked for this one) and count as
  // this object's failures too. Whatever fails, the record keeps the error and never hands out
  // the half-made object.
  std::vector<std::string> local;
  std::vector<std::string>& sink = failures != nullptr ? *failures : local;
  // Marks where this object's failures begin: with 2 entries before and 3 after, only the last one
  // is its own.
  const std::size_t before = sink.size();
  record.making = true;
  // Nested makings stack up here, which lets ThrowCycle name the path. The entry and the flag are
  // both cleared after the catch blocks, on success and failure alike.
  making_.push_back(index);
  bool threw = true;
  bool cycle = false;
  try {
    record.object = Construct(record);
    creationOrder_.push_back(index);
    // The object is already stored, so one made during this injection can resolve it back. Only a
    // circle that closes before construction ends reaches ThrowCycle.
    InjectRecord(record, sink);
    threw = false;
  } catch (const CycleError&) {
    // Kept without the "could not be made" wrapping, which would otherwise be added again at each
    // level of the circle.
    record.failure = std::current_exception();
    cycle = true;
  } catch (...) {
    record.failure = std::make_exception_ptr(ResolutionError(
        fmt::format("{} could not be made: {}", record.ops->type.Name(), ErrorText(std::current_exception()))));
  }
  making_.pop_back();
  record.making = false;

  if (!threw && sink.size() > before) {
    record.failure = std::make_exception_ptr(ResolutionError(
        MakingFailureText(record.ops->type, sink.cbegin() + static_cast<std::ptrdiff_t>(before), sink.cend())));
    if (failures != nullptr) return true;  // the requester's list already holds the failures
    std::rethrow_exception(record.failure);
  }
  if (threw) {
    // A cycle unwinds to the first resolution of it; any other error becomes the requester's
    // failure when it collects them, else it is thrown here.
    if (cycle || failures == nullptr) std::rethrow_exception(record.failure);
    // The error is not in the list yet; Produce finds it in the record and returns it as not
    // reported.
    return false;
  }
  // During Injecting the hook is left to Start's own loop, which comes later.
  if (phase_ == Phase::Initializing || phase_ == Phase::Running) InitializeRecord(record);
  return false;
}

void DiContainer::ThrowCycle(std::uint32_t index) {
  std::string circle;
  // The circle starts at the repeated object, not at the bottom of the stack: with A, B, C in the
  // making and C asking for B, the text is "B -> C -> B".
  const auto start = std::find(making_.begin(), making_.end(), index);
  for (auto it = start; it != making_.end(); ++it) {
    circle += records_[*it].ops->type.Name();
    circle += " -> ";
  }
  circle += records_[index].ops->type.Name();
  throw CycleError(fmt::format("cycle: {} is needed to make itself: {}", records_[index].ops->type.Name(), circle));
}

void DiContainer::InjectRecord(Record& record, std::vector<std::string>& failures) {
  record.injected = true;
  if (record.ops->inject == nullptr) return;
  Injector in(*this, record.ops->type, failures);
  record.ops->inject(record.object, in);
}

void DiContainer::InitializeRecord(Record& record) {
  if (record.initialized || !record.hooks || record.failure) return;
  // Set before the hook runs, so a hook that throws is not run a second time, nor is one already
  // run by CreateLazy when Start's loop reaches it.
  record.initialized = true;
  if (record.ops->initializable == nullptr) return;
  IInitializable* initializable = record.ops->initializable(record.object);
  RunHook(record.ops->type, "Initialize", [initializable] { initializable->Initialize(); });
}

// --- resolution ------------------------------------------------------------------------------

const DiContainer::Slot* DiContainer::FindLocal(TypeId type, std::string_view id) const {
  const auto it = bindings_.find(type);
  if (it == bindings_.end()) return nullptr;
  for (const Slot& slot : it->second) {
    if (slot.id == id) return &slot;
  }
  return nullptr;
}

bool DiContainer::HasType(TypeId type) const { return bindings_.find(type) != bindings_.end(); }

DiContainer::Resolution DiContainer::ResolveOne(TypeId type, std::string_view id, std::vector<std::string>* failures) {
  // The nearest container that has the key decides, even when it is ambiguous there; parents are
  // not asked further. Produce runs on that container, because the producer's index refers to its
  // lists.
  for (DiContainer* container = this; container != nullptr; container = container->parent_) {
    const Slot* slot = container->FindLocal(type, id);
    if (slot == nullptr) continue;
    if (slot->producers.size() == 1) return container->Produce(slot->producers.front(), failures);
    return {nullptr, Outcome::Ambiguous, static_cast<std::uint32_t>(slot->producers.size()), container};
  }
  // A second walk tells a wrong identifier from a type that is bound nowhere in the chain.
  for (const DiContainer* container = this; container != nullptr; container = container->parent_) {
    if (container->HasType(type)) return {nullptr, Outcome::MissingIdentifier};
  }
  return {nullptr, Outcome::Missing};
}

DiContainer::Resolution DiContainer::ResolveAllInto(TypeId type, std::string_view id, void* list, Append append,
                                                    std::vector<std::string>* failures) {
  // A default outcome of Found stands for "no failure so far", so a key without producers gives an
  // untouched list and no error.
  Resolution firstFailure;
  for (DiContainer* container = this; container != nullptr; container = container->parent_) {
    const Slot* slot = container->FindLocal(type, id);
    if (slot == nullptr) continue;
    // Objects come in binding order, this container's before its parent's. A getter that returns
    // null is skipped, and after a failure the remaining producers are still tried, with only the
    // first failure returned.
    for (const Producer& producer : slot->producers) {
      const Resolution found = container->Produce(producer, failures);
      if (found.outcome == Outcome::Found) {
        append(list, found.pointer);
      } else if (found.outcome != Outcome::Empty && firstFailure.outcome == Outcome::Found) {
        firstFailure = found;
      }
    }
  }
  return firstFailure;
}

DiContainer::Resolution DiContainer::Produce(const Producer& producer, std::vector<std::string>* failures) {
  if (producer.cast == nullptr) {
    // Getters are called again at each resolution; nothing they return is kept.
    void* got = getters_[producer.index]();
    if (got == nullptr) return {nullptr, Outcome::Empty};
    return {got, Outcome::Found};
  }
  if (phase_ == Phase::Destroyed) return {nullptr, Outcome::Unavailable, 0, this};
  Record& record = records_[producer.index];
  // Tested before the object, because a singleton whose injection failed still has one, kept only
  // to be destroyed.
  if (record.failure) return {nullptr, Outcome::Failed, 0, this, record.failure};
  if (record.object == nullptr) {
    // An eager singleton without an object has not had its turn in Start, so it is reported as
    // unavailable rather than made out of order.
    if (!record.lazy || !CanCreateLazy()) return {nullptr, Outcome::Unavailable, 0, this};
    // Still being made: its factory, or what that resolves, asked for it again.
    if (record.making) ThrowCycle(producer.index);
    const bool reported = CreateLazy(producer.index, failures);
    if (record.failure) return {nullptr, Outcome::Failed, 0, this, record.failure, reported};
  }
  // The cast turns the address of the produced class into that of the key's type, which can differ
  // when a class has several bases.
  return {producer.cast(record.object), Outcome::Found};
}

std::string DiContainer::Describe(const Resolution& failure, TypeId type, std::string_view id,
                                  std::string_view requester) const {
  const std::string key = KeyText(type, id);
  const std::string by = requester.empty() ? std::string() : fmt::format(", requested by {}", requester);
  switch (failure.outcome) {
    case Outcome::Found:
      break;
    case Outcome::Missing:
      return fmt::format("missing binding: {}{}", key, by);
    case Outcome::MissingIdentifier: {
      std::vector<std::string_view> ids;
      for (const DiContainer* container = this; container != nullptr; container = container->parent_) {
        const auto it = container->bindings_.find(type);
        if (it == container->bindings_.end()) continue;
        for (const Slot& slot : it->second) {
          // Identifiers are gathered over the whole chain, each once, so the message also shows
          // those bound in a parent.
          if (std::find(ids.begin(), ids.end(), slot.id) == ids.end()) ids.push_back(slot.id);
        }
      }
      std::string known;
      for (const std::string_view bound : ids) {
        if (!known.empty()) known += ", ";
        known += bound.empty() ? std::string("no identifier") : fmt::format("\"{}\"", bound);
      }
      return fmt::format("missing identifier: {}{}; {} is bound only under {}", key, by, type.Name(), known);
    }
    case Outcome::Ambiguous:
      return fmt::format("ambiguous binding: {} has {} producers for a single resolution{}", key, failure.producers,
                         by);
    case Outcome::Unavailable: {
      // The object may belong to a parent, so the reason comes from the phase of the container
      // that refused it, if one is named.
      const Phase phase = failure.owner != nullptr ? failure.owner->phase_ : phase_;
      const char* reason = "it is not available at this point";
      if (phase == Phase::Binding || phase == Phase::Constructing) reason = "it is made at Start, which has not run";
      if (phase == Phase::Failed) reason = "its container failed to start";
      if (phase == Phase::Disposing) reason = "its container is being disposed";
      if (phase == Phase::Destroyed) reason = "its container has destroyed its objects";
      return fmt::format("unavailable: {}{}; {}", key, by, reason);
    }
    case Outcome::Empty:
      return fmt::format("missing binding: the getter of {} returned nothing{}", key, by);
    case Outcome::Failed:
      return fmt::format("unavailable: {}{}; {}", key, by, OneLine(ErrorText(failure.failure)));
  }
  return fmt::format("resolution of {} failed{}", key, by);
}

void DiContainer::ThrowFailure(const Resolution& failure, TypeId type, std::string_view id) const {
  // Every resolution of an object that could not be made fails with the error it failed with.
  if (failure.outcome == Outcome::Failed) std::rethrow_exception(failure.failure);
  // No requester is known here, so the message leaves out the "requested by" part.
  throw ResolutionError(Describe(failure, type, id, {}));
}

}  // namespace di
