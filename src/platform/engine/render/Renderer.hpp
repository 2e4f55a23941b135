#pragma once
// Renderer: draws one frame of the runtime's scene into an SDL renderer.
//
// Order: the frame is cleared to black; then the enabled cameras by depth (each clears to its
// colour when it clears solid, then draws what its culling mask selects: the world shapes in
// scene order, then the particles, then the world texts over them); then the enabled canvases
// by sorting order, each object before its children, children in hierarchy order: images
// (colour times the canvas groups' alpha, fill from the left), then texts. An enabled RectMask
// clips its object and everything below it to the object's rectangle.
//
// Particles (ParticleSystem, enabled, its object active) are drawn as soft discs of their size
// (a diameter) in their colour of the moment, all of one system in one batch. A system in the
// world is drawn by each camera whose culling mask has its object's layer, after the camera's
// shapes (effects show over the board); the camera sees the particles' x and z. A system inside
// a canvas is drawn with its object, in the canvas's drawing order, in the canvas's plane:
// a particle's x and y offsets from the system's object, in canvas units, from the object's
// pivot, times the canvas groups' alpha. So a system meant for the board moves in x-z ("XZ")
// and one meant for a canvas in x-y ("XY").
//
// A video player (VideoPlayer, enabled, on an object with a RectTransform) stands in for its
// clip: a dark rectangle over its RectTransform, the clip's name in its middle and, once the
// player is prepared, a bright bar that crosses the rectangle from left to right once per loop
// of its playback time. It is drawn with its object, after the object's image and text; the
// name is drawn once at the canvas's scale and then only scaled, so the player growing or
// shrinking draws no new text.
//
// An image with a sprite draws the sprite's PNG file scaled to its rectangle, multiplied by
// its colour; the fill shows the left part of the sprite. The sprite names a file under the
// application's assets folder ("Sprites/Round.png"); each file is loaded once and kept while
// the renderer lives. A file that is missing or cannot be read is logged once, naming it, and
// the image is drawn in its flat colour instead.
//
// The drawing area is the renderer's output size in pixels (its target texture's when one is
// set), and it is written into the application's screen before layout, so layout, hit testing
// and drawing agree.
//
// Two forms: on a window's SDL renderer (the window owns it), or headless on a software
// surface (CreateSoftware) — no video subsystem is started, so tests and headless runs never
// open a window. SnapshotPNG saves the last frame.
//
// Texts are drawn once into a texture and kept until the text, its pixel size or its wrap
// width change (colour and alpha are applied when drawing); a text not drawn for a few
// seconds' worth of frames loses its texture. A frame where nothing changed allocates nothing.

#include "platform/engine/FramePhase.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/ui/Color.hpp"
#include "platform/engine/ui/FontLibrary.hpp"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_FPoint;
struct SDL_Color;

namespace engine {

class Canvas;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class ShapeRenderer;
class Text;
class Transform;
class VideoPlayer;

class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Renderer final : public IFramePhase {
 public:
  // Draws into `renderer` (not owned), which must outlive this object.
  explicit Renderer(SDL_Renderer* renderer);
  // A headless renderer on a software surface of `width` x `height` pixels (RenderError when
  // the size is not positive or the surface cannot be made).
  static std::unique_ptr<Renderer> CreateSoftware(int width, int height);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the scene (without presenting it).
  void Render(Runtime& runtime);
  // Render hook: Render.
  void RunPhase(Runtime& runtime) override { Render(runtime); }

  // Saves what was drawn last as a PNG file (RenderError on failure).
  void SnapshotPNG(const std::filesystem::path& path);
  // A pixel of the software surface as 0..1 colour (RenderError for a window renderer or a
  // point outside the surface).
  Color ReadPixel(int x, int y) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  SDL_Renderer* Native() const { return renderer_; }

 private:
  struct CachedText {
    SDL_Texture* texture = nullptr;
    uint64_t revision = 0;
    int pixelSize = 0;
    int wrapWidth = 0;
    int width = 0;
    int height = 0;
    int64_t lastFrame = 0;
  };

  // Where a particle system's particles land on the surface: pixel = origin + (offset along x,
  // minus offset along the view's up axis) x scale, offsets from `reference`; the up axis is
  // world z for a camera, y for a canvas.
  struct ParticleView {
    glm::vec2 origin{0.0f};
    glm::vec3 reference{0.0f};
    float scale = 1.0f;  // pixels per unit
    bool canvasPlane = false;
    float alpha = 1.0f;
  };

  struct CachedSprite {
    SDL_Texture* texture = nullptr;  // nullptr: the file could not be used
    int width = 0;
    int height = 0;
  };

  Renderer(SDL_Surface* surface, SDL_Renderer* renderer);
  void DrawImage(const Image& image, const RectTransform& rect, float alpha);
  // The sprite's texture, loaded on first use; nullptr when the file cannot be used.
  const CachedSprite* Sprite(const std::string& name);
  void DropSprites();
  void DrawWorld(Runtime& runtime, const Camera& camera);
  void DrawShape(const ShapeRenderer& shape, const Camera::Projection& projection);
  // True when nothing of the box (surface pixels) can show.
  bool OffSurface(float minX, float minY, float maxX, float maxY) const;
  // The convex polygon in screenPoints_, with anti-aliased edges (uses vertices_, indices_).
  void FillConvex(SDL_Color color);
  // A disc of `radius` pixels with an anti-aliased rim (uses vertices_, indices_).
  void FillDisc(SDL_FPoint centre, float radius, SDL_Color color);
  // A band `width` local units wide along the local points in path_ (closed when the last
  // repeats the first), with mitred corners and anti-aliased sides. Uses path_, screenPoints_.
  void Stroke(const Camera::Projection& projection, const Transform& transform, float width, SDL_Color color);
  // Draws vertices_ of one colour: the solid triangles of indices_, then the fading ones of
  // rimIndices_.
  void DrawGeometry(SDL_Color color);
  // A soft ring from `inner` (the colour) to `outer` pixels (nothing) round `centre`.
  void FillRing(SDL_FPoint centre, float inner, float outer, SDL_Color color);
  // Every live particle of `system` in one draw (uses vertices_, indices_).
  void DrawParticles(const ParticleSystem& system, const ParticleView& view);
  void DrawCanvasParticles(const ParticleSystem& system, const RectTransform& rect, float alpha);
  void DrawWorldText(const ShapeRenderer& shape, const Camera::Projection& projection, SDL_Color color);
  void DrawCanvasNode(GameObject& object, float alpha);
  void DrawText(const Text& text, float alpha);
  void DrawVideo(const VideoPlayer& player, const RectTransform& rect, float alpha);
  // The texture of a text block, redrawn only when its key changed.
  CachedText* TextTexture(uint64_t id, uint64_t revision, const std::string& text, int pixelSize, int wrapWidth,
                          int alignment);
  void SweepTextCache();
  void CollectObjects(GameObject& object);

  SDL_Surface* surface_ = nullptr;  // owned when headless
  SDL_Renderer* renderer_ = nullptr;
  bool ownsRenderer_ = false;
  int width_ = 0;
  int height_ = 0;
  int64_t frame_ = 0;
  std::unordered_map<uint64_t, CachedText> texts_;
  std::unordered_map<std::string, CachedSprite> sprites_;  // by sprite name
  std::filesystem::path spritesFolder_;
  std::vector<Canvas*> canvases_;
  std::vector<Camera*> cameras_;
  std::vector<ShapeRenderer*> shapes_;
  std::vector<ParticleSystem*> particleSystems_;  // in the world, not on canvases
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<int> rimIndices_;
  // Scratch of the world shapes, kept to draw without allocating.
  std::vector<SDL_FPoint> screenPoints_;
  std::vector<SDL_FPoint> centres_;
  std::vector<glm::vec2> path_;
  std::vector<float> mitres_;  // per band point: its side's distance over the half width
  std::vector<TextLine> lines_;
};

}  // namespace engine
