#pragma once
// IAlphaTarget: something whose opacity fades can drive (canvas groups, images, texts).

namespace engine {

class IAlphaTarget {
 public:
  virtual ~IAlphaTarget() = default;
  virtual float Alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
