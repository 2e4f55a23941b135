/*
 * Opens one font file at the pixel sizes asked for, keeps each open size in a map, and measures
 * and wraps text with them. The measuring calls and Layout all go through Font, which finds the
 * file on first need. The single instance starts SDL_ttf when first used and stops it when
 * destroyed.
 */
#include "platform/engine/ui/FontLibrary.hpp"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) throw FontError(std::string("cannot start the font engine: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // The fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  TTF_Quit();
}

void FontLibrary::SetFontPath(std::filesystem::path path) {
  // Pointers that Font returned earlier are invalid after this; callers must ask again.
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  path_ = std::move(path);
}

std::filesystem::path FontLibrary::FontPath() {
  if (!path_.empty()) return path_;
  // With an error code, a path that cannot be examined counts as not found instead of throwing. A
  // path that is found is kept in path_, so later calls skip the search.
  std::error_code error;
  std::filesystem::path shipped = std::filesystem::path("assets") / "Fonts" / "DejaVuSans.ttf";
  if (std::filesystem::is_regular_file(shipped, error)) return path_ = shipped;
  if (std::filesystem::is_regular_file(kSystemFont, error)) return path_ = kSystemFont;
  throw FontError("no font found: neither assets/Fonts/DejaVuSans.ttf nor " + std::string(kSystemFont));
}

_TTF_Font* FontLibrary::Font(int pixelSize) {
  // Clamped before the lookup, so sizes 0 and 1 share one entry.
  pixelSize = std::clamp(pixelSize, 1, 1000);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  std::filesystem::path path = FontPath();
  TTF_Font* font = TTF_OpenFont(path.string().c_str(), pixelSize);
  if (!font) throw FontError("cannot open the font " + path.string() + ": " + TTF_GetError());
  fonts_.emplace(pixelSize, font);
  return font;
}

int FontLibrary::LineHeight(int pixelSize) { return TTF_FontLineSkip(Font(pixelSize)); }

int FontLibrary::MeasureWidth(int pixelSize, std::string_view text) {
  if (text.empty()) return 0;
  // SDL_ttf needs a terminated string, which a view does not promise; the member buffer is reused
  // between calls.
  scratch_.assign(text);
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(Font(pixelSize), scratch_.c_str(), &w, &h) != 0) return 0;
  return w;
}

void FontLibrary::Layout(std::string_view text, int pixelSize, int wrapWidth, std::vector<TextLine>& lines) {
  lines.clear();
  std::size_t paragraph = 0;
  // The test includes text.size(), so empty text gives one empty line and a final '\n' adds one.
  while (paragraph <= text.size()) {
    std::size_t stop = text.find('\n', paragraph);
    if (stop == std::string_view::npos) stop = text.size();
    std::size_t lineBegin = paragraph;
    std::size_t lineEnd = paragraph;  // end of the words accepted on the current line
    std::size_t at = paragraph;
    while (wrapWidth > 0 && at < stop) {
      std::size_t wordEnd = text.find(' ', at);
      if (wordEnd == std::string_view::npos || wordEnd > stop) wordEnd = stop;
      int width = MeasureWidth(pixelSize, text.substr(lineBegin, wordEnd - lineBegin));
      // With room for five equal-width characters, "aa bb cc" becomes "aa bb" and "cc". The second
      // condition lets a first word that is too wide stay, so no empty line is pushed before it.
      if (width > wrapWidth && lineEnd > lineBegin) {
        lines.push_back({lineBegin, lineEnd, MeasureWidth(pixelSize, text.substr(lineBegin, lineEnd - lineBegin))});
        lineBegin = at;
      }
      lineEnd = wordEnd;
      // Spaces at a break belong to neither line's range.
      at = wordEnd + 1;
      while (at < stop && text[at] == ' ') ++at;
    }
    if (wrapWidth <= 0) lineEnd = stop;
    lines.push_back({lineBegin, lineEnd, MeasureWidth(pixelSize, text.substr(lineBegin, lineEnd - lineBegin))});
    if (stop == text.size()) break;
    paragraph = stop + 1;
  }
}

}  // namespace engine
