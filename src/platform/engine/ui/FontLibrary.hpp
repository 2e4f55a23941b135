#pragma once
// FontLibrary: the game's one typeface at every pixel size asked for, and the text layout
// (greedy word wrapping) that both the auto-size of Text and the renderer use, so what is
// measured is what is drawn.
//
// The font file is the one set with SetFontPath, else assets/Fonts/DejaVuSans.ttf of the
// working folder, else the system's DejaVu Sans. SDL_ttf needs no video subsystem, so this
// works in headless runs. Main thread only; sizes are opened once and kept.

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace engine {

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TextLine {
  std::size_t begin = 0;  // byte range in the text
  std::size_t end = 0;
  int width = 0;  // pixels
};

class FontLibrary {
 public:
  static FontLibrary& Instance();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Takes effect for sizes opened afterwards (sizes open so far are closed).
  void SetFontPath(std::filesystem::path path);
  // The file in use; FontError when no font can be found.
  std::filesystem::path FontPath();

  // The font at `pixelSize` (clamped to 1..1000); FontError when it cannot be opened.
  _TTF_Font* Font(int pixelSize);
  int LineHeight(int pixelSize);
  int MeasureWidth(int pixelSize, std::string_view text);
  // Splits `text` into lines at '\n' and, when wrapWidth > 0, at spaces so that each line fits
  // (a single word wider than the width gets a line of its own).
  void Layout(std::string_view text, int pixelSize, int wrapWidth, std::vector<TextLine>& lines);

 private:
  FontLibrary();

  std::filesystem::path path_;
  std::map<int, _TTF_Font*> fonts_;
  std::string scratch_;
};

}  // namespace engine
