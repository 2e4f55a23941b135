#pragma once
// Text: a label drawn with the game's font inside its RectTransform.
//
// Sizes are in canvas units (the renderer scales them to pixels). Alignment places the block
// of lines in the rectangle; wrapping breaks lines at spaces to the rectangle's width. With
// auto-size the font size is the largest whole size between the minimum and the maximum at
// which the text fits the rectangle (the minimum when nothing fits); ResolvedFontSize() gives
// the size in effect after layout, and is the plain font size without auto-size.
//
// Every change bumps Revision(), which the renderer uses to keep the drawn text until it
// changes; colour and alpha changes do not need a new drawing and do not bump it.

#include "platform/engine/Component.hpp"
#include "platform/engine/ui/Color.hpp"
#include "platform/engine/ui/IAlphaTarget.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace engine {

enum class TextAlignment : int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

class Text final : public Component, public IAlphaTarget {
 public:
  Color color;
  bool raycastTarget = false;

  Text();

  // Fields: text, fontSize, color, alignment ("MiddleCenter", ...), wrap, autoSize,
  // minSize, maxSize, raycastTarget.
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Text"; }

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  int32_t FontSize() const { return fontSize_; }
  void SetFontSize(int32_t size);
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment);
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap);
  bool AutoSize() const { return autoSize_; }
  // Turns auto-size on between `minSize` and `maxSize` (std::invalid_argument unless
  // 1 <= min <= max).
  void SetAutoSize(int32_t minSize, int32_t maxSize);
  void DisableAutoSize();
  int32_t MinSize() const { return minSize_; }
  int32_t MaxSize() const { return maxSize_; }

  // The font size in effect for the current rectangle (canvas units).
  int32_t ResolvedFontSize() const;

  float Alpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }

  uint64_t Revision() const { return revision_; }
  // A number unique to this text for the life of the process (the renderer's cache key).
  uint64_t Id() const { return id_; }

 private:
  bool Fits(int32_t size, float width, float height) const;

  std::string text_;
  int32_t fontSize_ = 40;
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
  bool wrap_ = true;
  bool autoSize_ = false;
  int32_t minSize_ = 10;
  int32_t maxSize_ = 40;
  uint64_t revision_ = 1;
  uint64_t id_;

  // The last auto-size resolution and what it was computed for.
  mutable uint64_t resolvedRevision_ = 0;
  mutable float resolvedWidth_ = -1.0f;
  mutable float resolvedHeight_ = -1.0f;
  mutable int32_t resolvedSize_ = 0;
};

}  // namespace engine
