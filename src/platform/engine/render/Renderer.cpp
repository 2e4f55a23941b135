#include "platform/engine/render/Renderer.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectMask.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/UiRaycaster.hpp"
#include "platform/log/Log.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Frames a text may go undrawn before its texture is dropped.
constexpr int64_t kTextKeepFrames = 300;
constexpr int kCircleSegments = 40;

SDL_Color ToSdl(const Color& c, float alpha) {
  return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a * alpha)};
}

int ClampToInt(float value, int lo, int hi) {
  if (!(value > static_cast<float>(lo))) return lo;
  if (value >= static_cast<float>(hi)) return hi;
  return static_cast<int>(std::lround(value));
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
  if (!renderer_) throw RenderError("no SDL renderer to draw into");
}

Renderer::Renderer(SDL_Surface* surface, SDL_Renderer* renderer)
    : surface_(surface), renderer_(renderer), ownsRenderer_(true), width_(surface->w), height_(surface->h) {}

std::unique_ptr<Renderer> Renderer::CreateSoftware(int width, int height) {
  if (width <= 0 || height <= 0)
    throw RenderError("a drawing surface needs a positive size, not " + std::to_string(width) + "x" +
                      std::to_string(height));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) throw RenderError(std::string("cannot make a drawing surface: ") + SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    std::string error = SDL_GetError();
    SDL_FreeSurface(surface);
    throw RenderError("cannot draw on a surface: " + error);
  }
  return std::unique_ptr<Renderer>(new Renderer(surface, renderer));
}

Renderer::~Renderer() {
  for (auto& [id, cached] : texts_)
    if (cached.texture) SDL_DestroyTexture(cached.texture);
  DropSprites();
  if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Renderer::CollectObjects(GameObject& object) {
  if (!object.ActiveInHierarchy()) return;
  if (auto* camera = object.GetComponent<Camera>(); camera && camera->Enabled()) {
    auto at = cameras_.end();
    while (at != cameras_.begin() && (*(at - 1))->depth > camera->depth) --at;
    cameras_.insert(at, camera);
  }
  if (auto* shape = object.GetComponent<ShapeRenderer>(); shape && shape->Enabled()) shapes_.push_back(shape);
  if (object.GetComponent<Canvas>()) return;  // interface trees hold no world shapes
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectObjects(object.Child(i));
}

void Renderer::Render(Runtime& runtime) {
  ++frame_;
  if (!surface_) {
    int w = 0;
    int h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
      SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
      SDL_RenderGetLogicalSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
    width_ = w;
    height_ = h;
  }
  runtime.application().screen().SetSize(std::max(0, width_), std::max(0, height_));
  if (runtime.application().StreamingAssetsPath() != spritesFolder_) {
    // Sprite names are paths under the assets folder; another folder means other files.
    DropSprites();
    spritesFolder_ = runtime.application().StreamingAssetsPath();
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, nullptr);  // masks clip only inside their own subtree

  cameras_.clear();
  shapes_.clear();
  Scene& scene = runtime.scene();
  for (std::size_t i = 0; i < scene.RootCount(); ++i) CollectObjects(scene.Root(i));

  // Every frame starts from black, so nothing of the previous frame shows through a camera
  // that does not clear or through a half-transparent interface: a frame's pixels depend on
  // the scene alone, not on how many frames were drawn before it.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const Camera* camera : cameras_) {
    if (camera->clearSolid) {
      SDL_Color c = ToSdl(camera->clearColor, 1.0f);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
      SDL_RenderClear(renderer_);
    }
    DrawWorld(runtime, *camera);
  }

  UiRaycaster::CollectCanvases(runtime, canvases_);
  for (Canvas* canvas : canvases_) DrawCanvasNode(canvas->gameObject(), 1.0f);
  SweepTextCache();
}

void Renderer::DrawWorld(Runtime& runtime, const Camera& camera) {
  for (const ShapeRenderer* shape : shapes_)
    if (camera.cullingMask & (uint32_t{1} << static_cast<uint32_t>(shape->gameObject().Layer())))
      DrawShape(*shape, camera, runtime);
}

void Renderer::DrawShape(const ShapeRenderer& shape, const Camera& camera, Runtime& /*runtime*/) {
  const Transform& transform = shape.gameObject().transform();
  // The camera's own projection, so what is drawn is where WorldToScreenPoint says it is; SDL
  // counts rows from the top.
  const Camera::Projection projection = camera.ProjectionFor(width_, height_);
  const float ppu = projection.pixelsPerUnit;
  auto project = [&](glm::vec2 local) {
    glm::vec3 screen = projection.ToScreen(transform.TransformPoint({local.x, 0.0f, local.y}));
    return SDL_FPoint{screen.x, projection.height - screen.y};
  };
  SDL_Color color = ToSdl(shape.color, 1.0f);
  vertices_.clear();
  indices_.clear();
  auto vertex = [&](SDL_FPoint p) { vertices_.push_back(SDL_Vertex{p, color, SDL_FPoint{0.0f, 0.0f}}); };

  switch (shape.kind) {
    case ShapeKind::Polygon:
      if (shape.points.size() < 3) return;
      for (glm::vec2 p : shape.points) vertex(project(p));
      for (int i = 1; i + 1 < static_cast<int>(shape.points.size()); ++i)
        indices_.insert(indices_.end(), {0, i, i + 1});
      break;
    case ShapeKind::Circle: {
      vertex(project({0.0f, 0.0f}));
      for (int i = 0; i < kCircleSegments; ++i) {
        float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSegments;
        vertex(project({shape.radius * std::cos(angle), shape.radius * std::sin(angle)}));
        indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % kCircleSegments});
      }
      break;
    }
    case ShapeKind::Line:
      for (std::size_t i = 0; i + 1 < shape.points.size(); ++i) {
        glm::vec2 a = shape.points[i];
        glm::vec2 b = shape.points[i + 1];
        glm::vec2 along = b - a;
        float length = std::sqrt(along.x * along.x + along.y * along.y);
        if (length <= 0.0f) continue;
        glm::vec2 side = glm::vec2(-along.y, along.x) * (shape.width * 0.5f / length);
        int base = static_cast<int>(vertices_.size());
        vertex(project(a + side));
        vertex(project(a - side));
        vertex(project(b - side));
        vertex(project(b + side));
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      }
      break;
    case ShapeKind::Text: {
      int pixelSize = ClampToInt(shape.textSize * ppu, 1, 1000);
      CachedText* cached = TextTexture(shape.Id(), shape.Revision(), shape.GetText(), pixelSize, 0,
                                       static_cast<int>(TextAlignment::MiddleCenter));
      if (!cached || !cached->texture) return;
      SDL_FPoint centre = project({0.0f, 0.0f});
      SDL_FRect target{centre.x - static_cast<float>(cached->width) * 0.5f,
                       centre.y - static_cast<float>(cached->height) * 0.5f, static_cast<float>(cached->width),
                       static_cast<float>(cached->height)};
      SDL_SetTextureColorMod(cached->texture, color.r, color.g, color.b);
      SDL_SetTextureAlphaMod(cached->texture, color.a);
      SDL_RenderCopyF(renderer_, cached->texture, nullptr, &target);
      return;
    }
  }
  if (!indices_.empty())
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void Renderer::DrawCanvasNode(GameObject& object, float alpha) {
  if (!object.ActiveInHierarchy()) return;
  if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) alpha *= group->Alpha();
  if (alpha <= 0.0f) return;  // nothing below can show
  const auto* rect = object.GetComponent<RectTransform>();
  // A mask clips this object and everything below it to its rectangle, within any outer clip.
  const auto* mask = object.GetComponent<RectMask>();
  const bool clips = rect && mask && mask->Enabled();
  const bool outerClip = clips && SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  SDL_Rect outer{};
  if (clips) {
    const UiRect r = rect->ScreenRect();
    const int left = ClampToInt(r.x, -(1 << 20), 1 << 20);
    const int top = ClampToInt(r.y, -(1 << 20), 1 << 20);
    SDL_Rect own{left, top, ClampToInt(r.x + r.width, -(1 << 20), 1 << 20) - left,
                 ClampToInt(r.y + r.height, -(1 << 20), 1 << 20) - top};
    if (outerClip) SDL_RenderGetClipRect(renderer_, &outer);
    SDL_Rect clip{};
    if (outerClip ? SDL_IntersectRect(&own, &outer, &clip) == SDL_FALSE : SDL_RectEmpty(&own) == SDL_TRUE)
      return;  // nothing below can show
    SDL_RenderSetClipRect(renderer_, outerClip ? &clip : &own);
  }
  if (rect) {
    if (const auto* image = object.GetComponent<Image>(); image && image->Enabled()) DrawImage(*image, *rect, alpha);
    if (const auto* text = object.GetComponent<Text>(); text && text->Enabled()) DrawText(*text, alpha);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) DrawCanvasNode(object.Child(i), alpha);
  if (clips) SDL_RenderSetClipRect(renderer_, outerClip ? &outer : nullptr);
}

void Renderer::DrawImage(const Image& image, const RectTransform& rect, float alpha) {
  UiRect r = rect.ScreenRect();
  float fillAmount = image.FillAmount();
  SDL_FRect fill{r.x, r.y, r.width * fillAmount, r.height};
  SDL_Color c = ToSdl(image.color, alpha);
  if (c.a == 0 || !(fill.w > 0.0f) || !(fill.h > 0.0f)) return;
  if (const CachedSprite* sprite = image.sprite.empty() ? nullptr : Sprite(image.sprite)) {
    // The fill crops the sprite from the left, as it crops the flat rectangle: the shown part
    // keeps its proportions.
    int shown =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(sprite->width) * fillAmount)), 1, sprite->width);
    SDL_Rect source{0, 0, shown, sprite->height};
    SDL_SetTextureColorMod(sprite->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(sprite->texture, c.a);
    SDL_RenderCopyF(renderer_, sprite->texture, &source, &fill);
    return;
  }
  // An opaque fill needs no blending, which the software path does much faster.
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer_, &fill);
}

const Renderer::CachedSprite* Renderer::Sprite(const std::string& name) {
  if (auto found = sprites_.find(name); found != sprites_.end())
    return found->second.texture ? &found->second : nullptr;
  // First use of this name: load it, and remember a failure too, so it is logged only once.
  CachedSprite& cached = sprites_[name];
  std::filesystem::path file = spritesFolder_ / name;
  SDL_Surface* pixels = IMG_Load(file.string().c_str());
  if (!pixels) {
    logging::Error("cannot load the sprite {}: {}; drawing its colour instead", file.string(), IMG_GetError());
    return nullptr;
  }
  cached.texture = SDL_CreateTextureFromSurface(renderer_, pixels);
  cached.width = pixels->w;
  cached.height = pixels->h;
  SDL_FreeSurface(pixels);
  if (!cached.texture || cached.width <= 0 || cached.height <= 0) {
    logging::Error("cannot draw the sprite {}: {}; drawing its colour instead", file.string(), SDL_GetError());
    if (cached.texture) SDL_DestroyTexture(cached.texture);
    cached = CachedSprite{};
    return nullptr;
  }
  SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
  return &cached;
}

void Renderer::DropSprites() {
  for (auto& [name, cached] : sprites_)
    if (cached.texture) SDL_DestroyTexture(cached.texture);
  sprites_.clear();
}

void Renderer::DrawText(const Text& text, float alpha) {
  if (text.GetText().empty()) return;
  const auto* rect = text.gameObject().GetComponent<RectTransform>();
  UiRect r = rect->ScreenRect();
  float scale =
      r.width > 0.0f && rect->LayoutRect().width > 0.0f ? r.width / rect->LayoutRect().width : rect->CanvasScale();
  int pixelSize = ClampToInt(static_cast<float>(text.ResolvedFontSize()) * scale, 1, 1000);
  int wrapWidth = text.Wrap() ? std::max(1, ClampToInt(std::floor(r.width), 1, 1 << 20)) : 0;
  CachedText* cached =
      TextTexture(text.Id(), text.Revision(), text.GetText(), pixelSize, wrapWidth, static_cast<int>(text.Alignment()));
  if (!cached || !cached->texture) return;
  int column = static_cast<int>(text.Alignment()) % 3;
  int row = static_cast<int>(text.Alignment()) / 3;
  float w = static_cast<float>(cached->width);
  float h = static_cast<float>(cached->height);
  float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
  float y = row == 0 ? r.y : row == 1 ? r.y + (r.height - h) * 0.5f : r.y + r.height - h;
  SDL_FRect target{x, y, w, h};
  SDL_Color c = ToSdl(text.color, alpha);
  SDL_SetTextureColorMod(cached->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(cached->texture, c.a);
  SDL_RenderCopyF(renderer_, cached->texture, nullptr, &target);
}

Renderer::CachedText* Renderer::TextTexture(uint64_t id, uint64_t revision, const std::string& text, int pixelSize,
                                            int wrapWidth, int alignment) {
  CachedText& cached = texts_[id];
  cached.lastFrame = frame_;
  if (cached.texture && cached.revision == revision && cached.pixelSize == pixelSize && cached.wrapWidth == wrapWidth)
    return &cached;
  if (cached.texture) SDL_DestroyTexture(cached.texture);
  cached = CachedText{};
  cached.revision = revision;
  cached.pixelSize = pixelSize;
  cached.wrapWidth = wrapWidth;
  cached.lastFrame = frame_;
  try {
    FontLibrary& fonts = FontLibrary::Instance();
    fonts.Layout(text, pixelSize, wrapWidth, lines_);
    int lineHeight = fonts.LineHeight(pixelSize);
    int blockWidth = 1;
    for (const TextLine& line : lines_) blockWidth = std::max(blockWidth, line.width);
    int blockHeight = std::max(1, lineHeight * static_cast<int>(lines_.size()));
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, blockWidth, blockHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, 0);
    int column = alignment % 3;
    std::string piece;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const TextLine& line = lines_[i];
      if (line.end <= line.begin) continue;
      piece.assign(text, line.begin, line.end - line.begin);
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(fonts.Font(pixelSize), piece.c_str(), SDL_Color{255, 255, 255, 255});
      if (!glyphs) continue;
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
      int x = column == 0 ? 0 : column == 1 ? (blockWidth - glyphs->w) / 2 : blockWidth - glyphs->w;
      SDL_Rect at{x, static_cast<int>(i) * lineHeight, glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs, nullptr, block, &at);
      SDL_FreeSurface(glyphs);
    }
    cached.texture = SDL_CreateTextureFromSurface(renderer_, block);
    SDL_FreeSurface(block);
    if (!cached.texture) return nullptr;
    SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    cached.width = blockWidth;
    cached.height = blockHeight;
  } catch (const FontError& e) {
    logging::Error("cannot draw a text: {}", e.what());
    return nullptr;
  }
  return &cached;
}

void Renderer::SweepTextCache() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastFrame > kTextKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::SnapshotPNG(const std::filesystem::path& path) {
  if (surface_) {
    if (IMG_SavePNG(surface_, path.string().c_str()) != 0)
      throw RenderError("cannot write the snapshot " + path.string() + ": " + IMG_GetError());
    return;
  }
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) throw RenderError(std::string("cannot make a snapshot surface: ") + SDL_GetError());
  int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
  int saved = read == 0 ? IMG_SavePNG(shot, path.string().c_str()) : -1;
  std::string error = SDL_GetError();
  SDL_FreeSurface(shot);
  if (saved != 0) throw RenderError("cannot write the snapshot " + path.string() + ": " + error);
}

Color Renderer::ReadPixel(int x, int y) const {
  if (!surface_) throw RenderError("pixels can only be read back from a software surface");
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
    throw RenderError("pixel " + std::to_string(x) + "," + std::to_string(y) + " is outside the surface");
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
  uint8_t r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

}  // namespace engine
