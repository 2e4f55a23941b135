#pragma once
// An object the container starts: Initialize runs once, after every object of the container has
// been created and injected, in binding order.

namespace di {

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

}  // namespace di
