#include "platform/engine/render/Renderer.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/ParticleSystem.hpp"
#include "platform/engine/media/VideoPlayer.hpp"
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
#include "platform/numeric/SaturatingMath.hpp"

#include <SDL.h>
#include <SDL2_gfxPrimitives.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Frames a text may go undrawn before its texture is dropped.
constexpr int64_t kTextKeepFrames = 300;
// Mitred corners of a band reach at most this many half widths from their point.
constexpr float kMiterLimit = 4.0f;
// A band narrower than this many pixels is drawn as one anti-aliased line.
constexpr float kHairlinePixels = 1.5f;
// World texts up to this many pixels high are drawn at their exact size.
constexpr int kExactTextPixels = 24;
// The video placeholder: its screen, its bar (a fraction of the screen's width) and the clip's
// name (a fraction of the screen's laid-out height, in canvas units, within these sizes).
const Color kVideoScreen{0.08f, 0.08f, 0.1f, 1.0f};
const Color kVideoBar{0.85f, 0.85f, 0.9f, 1.0f};
const Color kVideoName{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kVideoBarWidth = 0.06f;
constexpr float kVideoNameHeight = 0.1f;
constexpr float kVideoNameMinUnits = 12.0f;
constexpr float kVideoNameMaxUnits = 48.0f;

SDL_Color ToSdl(const Color& c, float alpha) {
  return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a * alpha)};
}

float Distance(SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// A surface point (pixels, continuous, origin at the top-left corner of the surface) as the
// whole-pixel coordinate of the anti-aliasing primitives, which address pixel centres.
Sint16 ToGfx(float v) { return static_cast<Sint16>(numeric::RoundTo<int>(v - 0.5f, -32768, 32767)); }

// A local point of a shape's object on the surface; SDL counts rows from the top.
// Coordinates are kept within a million pixels of the surface (and a point that is not a
// number goes to the edge of that range): the rasteriser turns them into integers.
SDL_FPoint ToPixels(const Camera::Projection& projection, const Transform& transform, glm::vec2 local) {
  constexpr float kReach = 1e6f;
  auto bound = [](float v) { return !(v > -kReach) ? -kReach : v > kReach ? kReach : v; };
  glm::vec3 screen = projection.ToScreen(transform.TransformPoint({local.x, 0.0f, local.y}));
  return SDL_FPoint{bound(screen.x), bound(projection.height - screen.y)};
}

// The offset from a corner, between the edges `before` (arriving) and `after` (leaving), to
// the lines `distance` to the left of both edges: along the mitre, longer than `distance` by
// 1 / cos of half the turn, up to kMiterLimit times. A full turn back squares the corner off.
glm::vec2 MitreOffset(glm::vec2 before, glm::vec2 after, float distance) {
  auto left = [](glm::vec2 d) {
    const float length = glm::length(d);
    return length > 1e-6f ? glm::vec2(-d.y, d.x) / length : glm::vec2(0.0f);
  };
  const glm::vec2 n0 = left(before);
  glm::vec2 mitre = n0 + left(after);
  const float length = glm::length(mitre);
  if (length < 1e-6f) return n0 * distance;
  mitre /= length;
  return mitre * (distance / std::max(glm::dot(mitre, n0), 1.0f / kMiterLimit));
}

// Segments of a circle of `radius` pixels: about one per 4 pixels of its rim.
int CircleSegments(float radius) {
  return std::clamp(numeric::RoundTo<int>(2.0f * std::numbers::pi_v<float> * radius / 4.0f, 0, 1 << 20), 16, 256);
}

// Directions round a circle for particles: a disc of 8, 16 or 32 segments takes every 4th,
// 2nd or each of them, so no particle computes a sine.
constexpr int kParticleDirections = 32;
const std::array<glm::vec2, kParticleDirections>& ParticleDirections() {
  static const std::array<glm::vec2, kParticleDirections> directions = [] {
    std::array<glm::vec2, kParticleDirections> out{};
    for (int i = 0; i < kParticleDirections; ++i) {
      const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kParticleDirections;
      out[static_cast<std::size_t>(i)] = {std::cos(angle), std::sin(angle)};
    }
    return out;
  }();
  return directions;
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
  // Interface trees hold no world shapes; their particles are drawn with the canvas.
  if (object.GetComponent<Canvas>()) return;
  if (auto* system = object.GetComponent<ParticleSystem>(); system && system->Enabled())
    particleSystems_.push_back(system);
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
  particleSystems_.clear();
  Scene& scene = runtime.scene();
  for (std::size_t i = 0; i < scene.RootCount(); ++i) CollectObjects(scene.Root(i));

  // Every frame starts from black, so nothing of the previous frame shows through a camera
  // that does not clear or through a half-transparent interface: a frame's pixels depend on
  // the scene alone, not on how many frames were drawn before it. A first camera that clears
  // covers the whole frame itself (a clear ignores the clip), which saves a pass over it.
  if (cameras_.empty() || !cameras_.front()->clearSolid) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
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

void Renderer::DrawWorld(Runtime& /*runtime*/, const Camera& camera) {
  // The camera's own projection, so what is drawn is where WorldToScreenPoint says it is.
  const Camera::Projection projection = camera.ProjectionFor(width_, height_);
  // Effects show over the board and texts over both, so a label stays readable on its own
  // backdrop.
  const auto seen = [&camera](const GameObject& object) {
    return (camera.cullingMask & (uint32_t{1} << static_cast<uint32_t>(object.Layer()))) != 0;
  };
  for (const ShapeRenderer* shape : shapes_)
    if (shape->kind != ShapeKind::Text && seen(shape->gameObject())) DrawShape(*shape, projection);
  const ParticleView view{
      {projection.width * 0.5f, projection.height * 0.5f}, projection.eye, projection.pixelsPerUnit, false, 1.0f};
  for (const ParticleSystem* system : particleSystems_)
    if (seen(system->gameObject())) DrawParticles(*system, view);
  for (const ShapeRenderer* shape : shapes_)
    if (shape->kind == ShapeKind::Text && seen(shape->gameObject())) DrawShape(*shape, projection);
  // The anti-aliasing primitives set the draw blend mode of each pixel they draw.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::DrawShape(const ShapeRenderer& shape, const Camera::Projection& projection) {
  const Transform& transform = shape.gameObject().transform();
  const SDL_Color color = ToSdl(shape.DrawnColor(), 1.0f);
  const SDL_Color outline = ToSdl(shape.outlineColor, 1.0f);
  const bool outlined = shape.outlineWidth > 0.0f && outline.a > 0;
  switch (shape.kind) {
    case ShapeKind::Polygon:
      if (shape.points.size() < 3) return;
      if (color.a > 0) {
        screenPoints_.clear();
        for (glm::vec2 p : shape.points) screenPoints_.push_back(ToPixels(projection, transform, p));
        FillConvex(color);
      }
      if (outlined) {
        path_.assign(shape.points.begin(), shape.points.end());
        path_.push_back(shape.points.front());
        Stroke(projection, transform, shape.outlineWidth, outline);
      }
      return;
    case ShapeKind::Circle: {
      const SDL_FPoint centre = ToPixels(projection, transform, {0.0f, 0.0f});
      const float scale = Distance(centre, ToPixels(projection, transform, {1.0f, 0.0f}));  // pixels per local unit
      const float radius = shape.radius * scale;
      if (shape.glowWidth > 0.0f) {
        const SDL_Color glow = ToSdl(shape.DrawnGlowColor(), 1.0f);
        const float rim = radius + (outlined ? shape.outlineWidth * 0.5f * scale : 0.0f);
        if (glow.a > 0) FillRing(centre, rim, rim + shape.glowWidth * scale, glow);
      }
      if (!outlined) {
        if (color.a > 0) FillDisc(centre, radius, color);
        return;
      }
      const float half = shape.outlineWidth * 0.5f * scale;
      if (color.a == 255) {
        // An opaque inside covers the inner part of a disc of the outline's colour: two discs
        // with anti-aliased rims, much cheaper than a band.
        FillDisc(centre, radius + half, outline);
        FillDisc(centre, radius - half, color);
        return;
      }
      if (color.a > 0) FillDisc(centre, radius - half, color);
      const int segments = CircleSegments(radius);
      path_.clear();
      for (int i = 0; i <= segments; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        path_.push_back({shape.radius * std::cos(angle), shape.radius * std::sin(angle)});
      }
      Stroke(projection, transform, shape.outlineWidth, outline);
      return;
    }
    case ShapeKind::Line:
      if (color.a == 0) return;
      path_.assign(shape.points.begin(), shape.points.end());
      Stroke(projection, transform, shape.width, color);
      return;
    case ShapeKind::Text:
      DrawWorldText(shape, projection, color);
      return;
  }
}

bool Renderer::OffSurface(float minX, float minY, float maxX, float maxY) const {
  // A pixel of margin for the anti-aliased rims.
  return maxX < -1.0f || maxY < -1.0f || minX > static_cast<float>(width_) + 1.0f ||
         minY > static_cast<float>(height_) + 1.0f || !(minX <= maxX) || !(minY <= maxY);
}

void Renderer::FillConvex(SDL_Color color) {
  const int n = static_cast<int>(screenPoints_.size());
  float minX = screenPoints_[0].x, maxX = minX, minY = screenPoints_[0].y, maxY = minY;
  float area = 0.0f;  // twice the signed area: its sign tells the winding
  for (int i = 0; i < n; ++i) {
    const SDL_FPoint& p = screenPoints_[i];
    const SDL_FPoint& q = screenPoints_[(i + 1) % n];
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    area += p.x * q.y - q.x * p.y;
  }
  if (OffSurface(minX, minY, maxX, maxY) || !(std::abs(area) > 1e-3f)) return;
  // Each corner moves half a pixel in along its mitre for the solid part, and half a pixel
  // out for a rim that fades to nothing, so every edge pixel is covered about as much as the
  // polygon covers it.
  const float outward = area > 0.0f ? -1.0f : 1.0f;
  SDL_Color clear = color;
  clear.a = 0;
  vertices_.clear();
  indices_.clear();
  rimIndices_.clear();
  for (int i = 0; i < n; ++i) {
    const glm::vec2 p{screenPoints_[i].x, screenPoints_[i].y};
    const glm::vec2 before = p - glm::vec2(screenPoints_[(i + n - 1) % n].x, screenPoints_[(i + n - 1) % n].y);
    const glm::vec2 after = glm::vec2(screenPoints_[(i + 1) % n].x, screenPoints_[(i + 1) % n].y) - p;
    const glm::vec2 offset = MitreOffset(before, after, 0.5f) * outward;
    vertices_.push_back(SDL_Vertex{{p.x - offset.x, p.y - offset.y}, color, SDL_FPoint{0.0f, 0.0f}});
    vertices_.push_back(SDL_Vertex{{p.x + offset.x, p.y + offset.y}, clear, SDL_FPoint{0.0f, 0.0f}});
  }
  for (int i = 0; i < n; ++i) {
    const int a = 2 * i;
    const int b = 2 * ((i + 1) % n);
    if (i >= 1 && i + 1 < n) indices_.insert(indices_.end(), {0, a, b});
    rimIndices_.insert(rimIndices_.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
  DrawGeometry(color);
}

void Renderer::FillDisc(SDL_FPoint centre, float radius, SDL_Color color) {
  if (!(radius > 0.0f)) return;
  if (OffSurface(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius)) return;
  const float reachX = std::max(std::abs(centre.x), std::abs(centre.x - static_cast<float>(width_)));
  const float reachY = std::max(std::abs(centre.y), std::abs(centre.y - static_cast<float>(height_)));
  if (radius * radius > reachX * reachX + reachY * reachY + 4.0f) {
    // The disc covers the whole surface: no rim shows, and no huge coordinates are drawn.
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, nullptr);
    return;
  }
  // A fan inside radius - 0.5 and a rim one pixel wide that fades out across the edge, so
  // each rim pixel is covered about as much as the disc covers it. (Drawing the rim as an
  // anti-aliased circle beside a filled one leaves hard steps where the fill reaches past it.)
  const int segments = CircleSegments(radius);
  const float inner = std::max(radius - 0.5f, 0.0f);
  const float outer = radius + 0.5f;
  SDL_Color clear = color;
  clear.a = 0;
  vertices_.clear();
  indices_.clear();
  rimIndices_.clear();
  vertices_.push_back(SDL_Vertex{centre, color, SDL_FPoint{0.0f, 0.0f}});
  for (int i = 0; i < segments; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    const float c = std::cos(angle);
    const float sn = std::sin(angle);
    vertices_.push_back(SDL_Vertex{{centre.x + inner * c, centre.y + inner * sn}, color, SDL_FPoint{0.0f, 0.0f}});
    vertices_.push_back(SDL_Vertex{{centre.x + outer * c, centre.y + outer * sn}, clear, SDL_FPoint{0.0f, 0.0f}});
    const int a = 1 + 2 * i;
    const int b = 1 + 2 * ((i + 1) % segments);
    indices_.insert(indices_.end(), {0, a, b});
    rimIndices_.insert(rimIndices_.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
  DrawGeometry(color);
}

void Renderer::FillRing(SDL_FPoint centre, float inner, float outer, SDL_Color color) {
  if (!(inner >= 0.0f) || !(outer > inner)) return;
  if (OffSurface(centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer)) return;
  // The colour at the inner edge (half a pixel under it, so no gap shows against an
  // anti-aliased rim) fading to nothing at the outer one.
  const int segments = CircleSegments(outer);
  const float from = std::max(inner - 0.5f, 0.0f);
  SDL_Color clear = color;
  clear.a = 0;
  vertices_.clear();
  indices_.clear();
  rimIndices_.clear();
  for (int i = 0; i < segments; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    const float c = std::cos(angle);
    const float sn = std::sin(angle);
    vertices_.push_back(SDL_Vertex{{centre.x + from * c, centre.y + from * sn}, color, SDL_FPoint{0.0f, 0.0f}});
    vertices_.push_back(SDL_Vertex{{centre.x + outer * c, centre.y + outer * sn}, clear, SDL_FPoint{0.0f, 0.0f}});
    const int a = 2 * i;
    const int b = 2 * ((i + 1) % segments);
    rimIndices_.insert(rimIndices_.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
  DrawGeometry(color);
}

void Renderer::Stroke(const Camera::Projection& projection, const Transform& transform, float width, SDL_Color color) {
  // Repeated points make no segment and no direction.
  auto last =
      std::unique(path_.begin(), path_.end(), [](glm::vec2 a, glm::vec2 b) { return glm::length(b - a) < 1e-6f; });
  path_.erase(last, path_.end());
  bool closed = path_.size() >= 4 && glm::length(path_.back() - path_.front()) < 1e-6f;
  if (closed) path_.pop_back();
  const int n = static_cast<int>(path_.size());
  if (n < 2 || !(width > 0.0f)) return;
  const float half = width * 0.5f;
  // Each point's offset to the band's sides: along the segment's normal at an open end, along
  // the mitre at a corner.
  screenPoints_.clear();
  centres_.clear();
  mitres_.clear();
  for (int i = 0; i < n; ++i) {
    glm::vec2 offset;
    if (!closed && i == 0)
      offset = MitreOffset(path_[1] - path_[0], path_[1] - path_[0], half);
    else if (!closed && i == n - 1)
      offset = MitreOffset(path_[n - 1] - path_[n - 2], path_[n - 1] - path_[n - 2], half);
    else
      offset = MitreOffset(path_[i] - path_[(i + n - 1) % n], path_[(i + 1) % n] - path_[i], half);
    screenPoints_.push_back(ToPixels(projection, transform, path_[i] + offset));
    screenPoints_.push_back(ToPixels(projection, transform, path_[i] - offset));
    centres_.push_back(ToPixels(projection, transform, path_[i]));
    mitres_.push_back(glm::length(offset) / half);
  }
  float minX = screenPoints_[0].x, maxX = minX, minY = screenPoints_[0].y, maxY = minY;
  for (const SDL_FPoint& p : screenPoints_) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  if (OffSurface(minX, minY, maxX, maxY)) return;

  if (Distance(screenPoints_[0], screenPoints_[1]) < kHairlinePixels) {
    // Thinner than the anti-aliased rims would be: one anti-aliased line along the middle.
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
      const SDL_FPoint a = centres_[i];
      const SDL_FPoint b = centres_[(i + 1) % n];
      aalineRGBA(renderer_, ToGfx(a.x), ToGfx(a.y), ToGfx(b.x), ToGfx(b.y), color.r, color.g, color.b, color.a);
    }
    return;
  }
  // Four points across the band at each of its points: the outer edge of a rim that fades to
  // nothing, the solid part's two sides, the other rim's outer edge; each half a pixel either
  // side of the band's side (along the mitre at a corner, by the same factor).
  SDL_Color clear = color;
  clear.a = 0;
  vertices_.clear();
  indices_.clear();
  rimIndices_.clear();
  for (int i = 0; i < n; ++i) {
    const SDL_FPoint c = centres_[i];
    const glm::vec2 side{screenPoints_[2 * i].x - c.x, screenPoints_[2 * i].y - c.y};
    const float halfPixels = std::max(mitres_[i] > 0.0f ? glm::length(side) / mitres_[i] : 0.0f, 1e-3f);
    const glm::vec2 in = side * std::max(0.0f, 1.0f - 0.5f / halfPixels);
    const glm::vec2 out = side * (1.0f + 0.5f / halfPixels);
    vertices_.push_back(SDL_Vertex{{c.x + out.x, c.y + out.y}, clear, SDL_FPoint{0.0f, 0.0f}});
    vertices_.push_back(SDL_Vertex{{c.x + in.x, c.y + in.y}, color, SDL_FPoint{0.0f, 0.0f}});
    vertices_.push_back(SDL_Vertex{{c.x - in.x, c.y - in.y}, color, SDL_FPoint{0.0f, 0.0f}});
    vertices_.push_back(SDL_Vertex{{c.x - out.x, c.y - out.y}, clear, SDL_FPoint{0.0f, 0.0f}});
  }
  const int segments = closed ? n : n - 1;
  for (int i = 0; i < segments; ++i) {
    const int a = 4 * i;
    const int b = 4 * ((i + 1) % n);
    for (int k = 0; k < 3; ++k)
      (k == 1 ? indices_ : rimIndices_)
          .insert(k == 1 ? indices_.end() : rimIndices_.end(), {a + k, a + k + 1, b + k + 1, a + k, b + k + 1, b + k});
  }
  if (!closed) {
    // The ends fade out over half a pixel too.
    auto cap = [this, clear](int at, glm::vec2 along) {
      const int base = static_cast<int>(vertices_.size());
      for (int k = 0; k < 4; ++k) {
        const SDL_Vertex& v = vertices_[at + k];
        vertices_.push_back(
            SDL_Vertex{{v.position.x + along.x, v.position.y + along.y}, clear, SDL_FPoint{0.0f, 0.0f}});
      }
      for (int k = 0; k < 3; ++k)
        rimIndices_.insert(rimIndices_.end(), {at + k, at + k + 1, base + k + 1, at + k, base + k + 1, base + k});
    };
    auto away = [](SDL_FPoint from, SDL_FPoint to) {
      glm::vec2 d{to.x - from.x, to.y - from.y};
      const float length = glm::length(d);
      return length > 1e-6f ? d * (0.5f / length) : glm::vec2(0.0f);
    };
    cap(0, away(centres_[1], centres_[0]));
    cap(4 * (n - 1), away(centres_[n - 2], centres_[n - 1]));
  }
  DrawGeometry(color);
}

void Renderer::DrawGeometry(SDL_Color color) {
  // Geometry without a texture blends by the draw blend mode. An opaque solid part needs no
  // blending, which the software path does much faster; the fading rims do.
  auto draw = [this](const std::vector<int>& indices, SDL_BlendMode mode) {
    if (indices.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices.data(),
                       static_cast<int>(indices.size()));
  };
  draw(indices_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  draw(rimIndices_, SDL_BLENDMODE_BLEND);
}

void Renderer::DrawParticles(const ParticleSystem& system, const ParticleView& view) {
  const std::vector<Particle>& particles = system.Particles();
  if (particles.empty()) return;
  const auto& directions = ParticleDirections();
  vertices_.clear();
  indices_.clear();
  for (const Particle& p : particles) {
    const SDL_Color color = ToSdl(Color{p.color.r, p.color.g, p.color.b, p.color.a}, view.alpha);
    if (color.a == 0) continue;
    const float across = p.position.x - view.reference.x;
    const float up = view.canvasPlane ? p.position.y - view.reference.y : p.position.z - view.reference.z;
    const SDL_FPoint centre{view.origin.x + across * view.scale, view.origin.y - up * view.scale};
    const float radius = p.size * 0.5f * view.scale;
    // Also drops a particle whose place or size is not a number.
    if (!(radius > 0.0f) || OffSurface(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius))
      continue;
    // A fan inside radius - 0.5 and a rim fading out to radius + 0.5, as FillDisc draws.
    const int step = radius <= 3.0f ? 4 : radius <= 12.0f ? 2 : 1;
    const int segments = kParticleDirections / step;
    const float inner = std::max(radius - 0.5f, 0.0f);
    const float outer = radius + 0.5f;
    SDL_Color clear = color;
    clear.a = 0;
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(SDL_Vertex{centre, color, SDL_FPoint{0.0f, 0.0f}});
    for (int i = 0; i < segments; ++i) {
      const glm::vec2 d = directions[static_cast<std::size_t>(i * step)];
      vertices_.push_back(SDL_Vertex{{centre.x + inner * d.x, centre.y + inner * d.y}, color, SDL_FPoint{0.0f, 0.0f}});
      vertices_.push_back(SDL_Vertex{{centre.x + outer * d.x, centre.y + outer * d.y}, clear, SDL_FPoint{0.0f, 0.0f}});
      const int a = base + 1 + 2 * i;
      const int b = base + 1 + 2 * ((i + 1) % segments);
      indices_.insert(indices_.end(), {base, a, b, a, a + 1, b + 1, a, b + 1, b});
    }
  }
  if (indices_.empty()) return;
  // Particles fade, so the whole batch blends.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

void Renderer::DrawCanvasParticles(const ParticleSystem& system, const RectTransform& rect, float alpha) {
  const UiRect r = rect.ScreenRect();
  const UiRect layout = rect.LayoutRect();
  // Pixels per canvas unit here, the object's and its ancestors' scales included.
  const float scale = r.width > 0.0f && layout.width > 0.0f ? r.width / layout.width : rect.CanvasScale();
  const glm::vec2 pivot{r.x + rect.pivot.x * r.width, r.y + (1.0f - rect.pivot.y) * r.height};
  DrawParticles(system, ParticleView{pivot, system.transform().Position(), scale, true, alpha});
}

void Renderer::DrawWorldText(const ShapeRenderer& shape, const Camera::Projection& projection, SDL_Color color) {
  if (shape.GetText().empty() || color.a == 0) return;
  const Transform& transform = shape.gameObject().transform();
  const SDL_FPoint centre = ToPixels(projection, transform, {0.0f, 0.0f});
  const SDL_FPoint across = ToPixels(projection, transform, {1.0f, 0.0f});
  const float dx = across.x - centre.x;
  const float dy = across.y - centre.y;
  const float wanted = shape.textSize * std::sqrt(dx * dx + dy * dy);  // pixels
  if (!(wanted >= 1.0f)) return;                                       // nothing readable (or not a number)
  // The glyphs are drawn at a size from a short ladder and scaled to the wanted size, so a
  // text whose size or scale is animated is not redrawn into a new texture every frame.
  const int nearest = numeric::RoundTo<int>(wanted, 1, 1000);
  int pixelSize = nearest;
  if (nearest > kExactTextPixels) {
    const int step = nearest / kExactTextPixels;
    pixelSize = std::min(1000, (nearest + step - 1) / step * step);
  }
  CachedText* cached = TextTexture(shape.Id(), shape.Revision(), shape.GetText(), pixelSize, 0,
                                   static_cast<int>(TextAlignment::MiddleCenter));
  if (!cached || !cached->texture) return;
  const float k = pixelSize == nearest ? 1.0f : wanted / static_cast<float>(pixelSize);
  const float w = static_cast<float>(cached->width) * k;
  const float h = static_cast<float>(cached->height) * k;
  const float reach = std::max(w, h);
  if (OffSurface(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach)) return;
  // Whole pixels when unscaled, so the glyphs stay as sharp as they were drawn.
  SDL_FRect target{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  if (k == 1.0f) {
    target.x = std::round(target.x);
    target.y = std::round(target.y);
  }
  SDL_SetTextureColorMod(cached->texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(cached->texture, color.a);
  const double angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / std::numbers::pi;
  if (std::abs(angle) < 0.01)
    SDL_RenderCopyF(renderer_, cached->texture, nullptr, &target);
  else
    SDL_RenderCopyExF(renderer_, cached->texture, nullptr, &target, angle, nullptr, SDL_FLIP_NONE);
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
    const int left = numeric::RoundTo<int>(r.x, -(1 << 20), 1 << 20);
    const int top = numeric::RoundTo<int>(r.y, -(1 << 20), 1 << 20);
    SDL_Rect own{left, top, numeric::RoundTo<int>(r.x + r.width, -(1 << 20), 1 << 20) - left,
                 numeric::RoundTo<int>(r.y + r.height, -(1 << 20), 1 << 20) - top};
    if (outerClip) SDL_RenderGetClipRect(renderer_, &outer);
    SDL_Rect clip{};
    if (outerClip ? SDL_IntersectRect(&own, &outer, &clip) == SDL_FALSE : SDL_RectEmpty(&own) == SDL_TRUE)
      return;  // nothing below can show
    SDL_RenderSetClipRect(renderer_, outerClip ? &clip : &own);
  }
  if (rect) {
    if (const auto* image = object.GetComponent<Image>(); image && image->Enabled()) DrawImage(*image, *rect, alpha);
    if (const auto* text = object.GetComponent<Text>(); text && text->Enabled()) DrawText(*text, alpha);
    if (const auto* system = object.GetComponent<ParticleSystem>(); system && system->Enabled())
      DrawCanvasParticles(*system, *rect, alpha);
    if (const auto* player = object.GetComponent<VideoPlayer>(); player && player->Enabled())
      DrawVideo(*player, *rect, alpha);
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
    int shown = numeric::RoundTo<int>(static_cast<float>(sprite->width) * fillAmount, 1, sprite->width);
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
  int pixelSize = numeric::RoundTo<int>(static_cast<float>(text.ResolvedFontSize()) * scale, 1, 1000);
  int wrapWidth = text.Wrap() ? numeric::RoundTo<int>(std::floor(r.width), 1, 1 << 20) : 0;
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

void Renderer::DrawVideo(const VideoPlayer& player, const RectTransform& rect, float alpha) {
  const UiRect r = rect.ScreenRect();
  const UiRect layout = rect.LayoutRect();
  if (!(r.width > 0.0f) || !(r.height > 0.0f) || !(layout.width > 0.0f) || !(layout.height > 0.0f)) return;
  const SDL_Color screen = ToSdl(kVideoScreen, alpha);
  if (screen.a == 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, screen.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, screen.r, screen.g, screen.b, screen.a);
  const SDL_FRect whole{r.x, r.y, r.width, r.height};
  SDL_RenderFillRectF(renderer_, &whole);
  if (player.IsPrepared()) {
    const float barWidth = r.width * kVideoBarWidth;
    const float progress = static_cast<float>(player.PlaybackTime() / VideoPlayer::LoopSeconds);
    const float along = std::clamp(progress, 0.0f, 1.0f) * (r.width - barWidth);
    const SDL_Color bar = ToSdl(kVideoBar, alpha);
    SDL_SetRenderDrawBlendMode(renderer_, bar.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, bar.a);
    const SDL_FRect band{r.x + along, r.y, barWidth, r.height};
    SDL_RenderFillRectF(renderer_, &band);
  }
  if (player.Clip().empty()) return;
  // The name is laid out at the canvas's scale; the object's own scales only stretch it.
  const float canvasScale = rect.CanvasScale();
  const float objectScale = canvasScale > 0.0f ? r.width / (layout.width * canvasScale) : 0.0f;
  if (!(objectScale > 0.0f)) return;
  const float units = std::clamp(layout.height * kVideoNameHeight, kVideoNameMinUnits, kVideoNameMaxUnits);
  const int pixelSize = numeric::RoundTo<int>(units * canvasScale, 1, 1000);
  const int wrapWidth = numeric::RoundTo<int>(std::floor(layout.width * canvasScale), 1, 1 << 20);
  CachedText* cached = TextTexture(player.Id(), player.Revision(), player.Clip(), pixelSize, wrapWidth,
                                   static_cast<int>(TextAlignment::MiddleCenter));
  if (!cached || !cached->texture) return;
  const float w = static_cast<float>(cached->width) * objectScale;
  const float h = static_cast<float>(cached->height) * objectScale;
  const SDL_FRect target{r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
  const SDL_Color name = ToSdl(kVideoName, alpha);
  SDL_SetTextureColorMod(cached->texture, name.r, name.g, name.b);
  SDL_SetTextureAlphaMod(cached->texture, name.a);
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
