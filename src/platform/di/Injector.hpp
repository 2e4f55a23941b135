#pragma once
// What a class's Inject method receives to fill its collaborator fields.
//
//   void Inject(di::Injector& in) {
//     in(config);                               // exactly one producer of Config, else a failure
//     in(playButton, "SplashMenu/PlayButton");  // the same, under an identifier
//     in(captureStreams);                       // std::vector<T*>: every producer, maybe none
//     in.Optional(analytics);                   // nullptr when nothing is bound
//   }
//
// A failure does not stop the injection: the field is left null, the failure is recorded with the
// requested type, identifier and the requesting class, and the container reports all of them
// together. Optional tolerates a missing binding, not an ambiguous one.

#include <string_view>
#include <vector>

#include "platform/di/TypeId.hpp"

namespace di {

class DiContainer;
class Injector;

// A class that declares `void Inject(di::Injector&)`.
template <class T>
concept Injectable = requires(T& object, Injector& in) {
  object.Inject(in);
};

class Injector {
 public:
  Injector(const Injector&) = delete;
  Injector& operator=(const Injector&) = delete;

  template <class T>
  void operator()(T*& field, std::string_view id = {}) {
    field = static_cast<T*>(One(TypeIdOf<T>(), id, false));
  }

  template <class T>
  void operator()(std::vector<T*>& field, std::string_view id = {}) {
    field.clear();
    All(TypeIdOf<T>(), id, &field, &AppendAs<T>);
  }

  template <class T>
  void Optional(T*& field, std::string_view id = {}) {
    field = static_cast<T*>(One(TypeIdOf<T>(), id, true));
  }

 private:
  friend class DiContainer;
  using Append = void (*)(void* list, void* item);

  Injector(DiContainer& container, TypeId requester, std::vector<std::string>& failures)
      : container_(container), requester_(requester), failures_(failures) {}

  template <class T>
  static void AppendAs(void* list, void* item) {
    static_cast<std::vector<T*>*>(list)->push_back(static_cast<T*>(item));
  }

  void* One(TypeId type, std::string_view id, bool optional);
  void All(TypeId type, std::string_view id, void* list, Append append);

  DiContainer& container_;
  TypeId requester_;
  std::vector<std::string>& failures_;
};

}  // namespace di
