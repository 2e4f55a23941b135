/*
 * Keeps a label's text and layout settings and works out the font size in effect. Setters that
 * affect layout bump a revision number. With auto-size on, ResolvedFontSize runs a binary search
 * in which Fits lays the text out at each candidate size, and caches the answer against the
 * revision and the rectangle's size. A new setting that influences layout must therefore bump the
 * revision too, or a stale size would be returned.
 */
#include "platform/engine/ui/Text.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/ui/FontLibrary.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/numeric/SaturatingMath.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Order must follow the values of TextAlignment, because ReadFields casts the index: entry 4,
// "MiddleCenter", becomes value 4.
constexpr std::array<std::string_view, 9> kAlignmentNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                             "LowerLeft",  "LowerCenter",  "LowerRight"};

// Increments before returning, so the first id is 1 and 0 is not handed out.
uint64_t NextTextId() {
  static uint64_t next = 0;
  return ++next;
}

}  // namespace

Text::Text() : id_(NextTextId()) {}

void Text::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  r.KnownMembers({"text", "fontSize", "color", "alignment", "wrap", "autoSize", "minSize", "maxSize", "raycastTarget"});
  r.Read("text", text_);
  if (const auto value = r.Optional("fontSize")) fontSize_ = value->Whole<int32_t>(1);
  if (const auto value = r.Optional("color")) color = Color::Read(*value);
  // An empty name keeps the default alignment.
  if (const auto value = r.Optional("alignment"); value && value->Json() != "") {
    std::vector<JsonName<TextAlignment>> names;
    for (std::size_t i = 0; i < kAlignmentNames.size(); ++i)
      names.push_back({kAlignmentNames[i], static_cast<TextAlignment>(i)});
    alignment_ = value->Enumeration(std::span<const JsonName<TextAlignment>>(names));
  }
  r.Read("wrap", wrap_);
  // The limits go through locals so that SetAutoSize checks them as a pair; without autoSize they
  // are not stored.
  bool autoSize = false;
  int32_t minSize = minSize_;
  int32_t maxSize = maxSize_;
  r.Read("autoSize", autoSize);
  r.Read("minSize", minSize);
  r.Read("maxSize", maxSize);
  if (autoSize) r.Apply([&] { SetAutoSize(minSize, maxSize); });
  r.Read("raycastTarget", raycastTarget);
  ++revision_;
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  ++revision_;
}

void Text::SetFontSize(int32_t size) {
  // Clamped before the comparison, so asking for -5 when the size is already 1 changes nothing.
  size = std::max<int32_t>(size, 1);
  if (size == fontSize_) return;
  fontSize_ = size;
  ++revision_;
}

void Text::SetAlignment(TextAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  ++revision_;
}

void Text::SetWrap(bool wrap) {
  if (wrap == wrap_) return;
  wrap_ = wrap;
  ++revision_;
}

void Text::SetAutoSize(int32_t minSize, int32_t maxSize) {
  // Checked before any member changes, so a rejected call leaves the old limits intact.
  if (minSize < 1 || maxSize < minSize)
    throw std::invalid_argument("auto-size needs 1 <= minSize <= maxSize, got " + std::to_string(minSize) + ".." +
                                std::to_string(maxSize));
  autoSize_ = true;
  minSize_ = minSize;
  maxSize_ = maxSize;
  ++revision_;
}

void Text::DisableAutoSize() {
  if (!autoSize_) return;
  autoSize_ = false;
  ++revision_;
}

bool Text::Fits(int32_t size, float width, float height) const {
  FontLibrary& fonts = FontLibrary::Instance();
  std::vector<TextLine> lines;
  // At least one pixel; a width beyond any int (or NaN) is clamped instead of overflowing.
  int wrapWidth = wrap_ ? numeric::ClampTo<int>(std::floor(width), 1) : 0;
  fonts.Layout(text_, size, wrapWidth, lines);
  // Three lines with a line height of 20 need 60 units of height.
  float total = static_cast<float>(fonts.LineHeight(size)) * static_cast<float>(lines.size());
  if (total > height) return false;
  // Height alone is not enough: with wrapping off, a single long line can fit in height and still
  // be too wide.
  for (const TextLine& line : lines)
    if (static_cast<float>(line.width) > width) return false;
  return true;
}

int32_t Text::ResolvedFontSize() const {
  if (!autoSize_) return fontSize_;
  // A detached text, or one without a RectTransform, is measured against a 0x0 rectangle.
  UiRect rect{0.0f, 0.0f, 0.0f, 0.0f};
  if (IsAttached())
    if (const auto* layout = gameObject().GetComponent<RectTransform>()) rect = layout->LayoutRect();
  // The cached revision starts at 0 and revision_ at 1, so the first call always computes.
  if (resolvedRevision_ == revision_ && resolvedWidth_ == rect.width && resolvedHeight_ == rect.height)
    return resolvedSize_;
  // Fitting is monotonic in the size: search for the largest size that fits.
  int32_t lo = minSize_;
  int32_t hi = maxSize_;
  // Stays at the minimum when no size fits.
  int32_t best = minSize_;
  // For limits 10..40 where 27 is the largest fit, the sizes tried are 25 (fits), 33, 29, 27
  // (fits) and 28, leaving best at 27.
  while (lo <= hi) {
    int32_t mid = lo + (hi - lo) / 2;
    if (Fits(mid, rect.width, rect.height)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  resolvedRevision_ = revision_;
  resolvedWidth_ = rect.width;
  resolvedHeight_ = rect.height;
  resolvedSize_ = best;
  return best;
}

}  // namespace engine
