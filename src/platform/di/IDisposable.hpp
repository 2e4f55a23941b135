#pragma once
// An object the container stops: Dispose runs once at teardown, in binding order, before any
// object of the container is destroyed.

namespace di {

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace di
