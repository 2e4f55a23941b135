/*
 * Turns a field request into a container lookup and puts a failed lookup's description on a shared
 * list instead of throwing.
 */
#include "platform/di/Injector.hpp"

#include "platform/di/DiContainer.hpp"

namespace di {

void* Injector::One(TypeId type, std::string_view id, bool optional) {
  const DiContainer::Resolution found = container_.ResolveOne(type, id, &failures_);
  if (found.outcome == DiContainer::Outcome::Found) return found.pointer;
  // Describing it again here would list one cause twice.
  if (found.reported) return nullptr;  // the failures of that object's making are in the list already
  if (!optional || !DiContainer::IsMissing(found.outcome)) {
    failures_.push_back(container_.Describe(found, type, id, requester_.Name()));
  }
  return nullptr;
}

void Injector::All(TypeId type, std::string_view id, void* list, Append append) {
  // The list is untyped here; append casts it back to a vector of the requested type, so both must
  // come from one template instantiation.
  const DiContainer::Resolution failed = container_.ResolveAllInto(type, id, list, append, &failures_);
  if (failed.outcome != DiContainer::Outcome::Found && !failed.reported) {
    failures_.push_back(container_.Describe(failed, type, id, requester_.Name()));
  }
}

}  // namespace di
