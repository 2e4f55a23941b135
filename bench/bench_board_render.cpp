// A software-rendered 1080x1920 frame of a board-like scene: six hexagons of six coloured
// triangular slots on outlined backdrops, a ring of twelve border walls of different wear with
// posts at their corners, a turret with its barrel and balls-left count, 30 balls with rims and
// soft glows, three bursts of 24 particles on the board and three header texts. BM_BoardFrame draws it through our
// renderer from scene objects; BM_BareSdlBoardFrame draws the same shapes with the same SDL calls from vertex arrays
// computed once, as a game drawing straight onto SDL would at best. Nothing moves between
// frames, so the texts keep their textures.
//
// VELMORA_BENCH_BOARD_PNG=path also writes our frame there as a PNG (to look at it), and
// path.bare.png the bare one.
#include "platform/engine/EulerAngles.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/ParticleSystem.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/Renderer.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/FontLibrary.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"

#include "support/AllocationCounter.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr float kOrthographicSize = 9.6f;  // 100 pixels per world unit
constexpr float kPixelsPerUnit = static_cast<float>(kHeight) / (2.0f * kOrthographicSize);
constexpr float kPi = std::numbers::pi_v<float>;

const engine::Color kBackground{0.043f, 0.075f, 0.169f, 1.0f};
const engine::Color kHexagonBack{0.11f, 0.145f, 0.255f, 1.0f};
const engine::Color kHexagonRim{0.357f, 0.753f, 0.745f, 1.0f};
const engine::Color kSlotColours[5]{{0.227f, 0.525f, 1.0f, 1.0f},
                                    {0.18f, 0.769f, 0.714f, 1.0f},
                                    {0.541f, 0.788f, 0.149f, 1.0f},
                                    {1.0f, 0.745f, 0.043f, 1.0f},
                                    {1.0f, 0.0f, 0.431f, 1.0f}};
const engine::Color kWall{0.78f, 0.84f, 0.95f, 1.0f};
const engine::Color kBall{0.973f, 0.976f, 0.98f, 1.0f};
const engine::Color kBallRim{0.45f, 0.5f, 0.6f, 1.0f};
const engine::Color kTurret{1.0f, 0.42f, 0.42f, 1.0f};
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kBallGlow{0.55f, 0.8f, 1.0f, 0.45f};
// In world units, so 8 pixels at 100 pixels per unit; the glow starts at the outer edge of a
// ball's rim and is gone 8 pixels further out.
constexpr float kBallGlowWidth = 0.08f;

// Three hit bursts on the board, each simulated for the same time from its own seed.
constexpr int kBursts = 3;
constexpr int kBurstParticles = 24;
// World positions. The height y is 0 and drops out of the picture, as x runs across the frame and
// z up it.
const glm::vec3 kBurstPlaces[kBursts]{{-2.2f, 0.0f, 1.4f}, {2.6f, 0.0f, -0.4f}, {0.3f, 0.0f, -3.9f}};

// Both benchmarks prepare their bursts through this one function, so the same index gives the same
// fields, seed and simulated time on either side. A change made here keeps the two frames
// comparable; one made at a single caller would not.
void SetUpBurst(engine::ParticleSystem& system, int index) {
  system.startSize = 0.12f;
  system.startSpeed = 1.2f;
  system.startLifetime = 1.0f;
  system.emissionRate = 40.0f;
  system.maxParticles = kBurstParticles;
  system.colorStart = {1.0f, 0.8f, 0.3f, 1.0f};
  system.colorEnd = {1.0f, 0.3f, 0.1f, 0.0f};
  // The seed has to be in place before Play and the simulation below use it. It differs per burst:
  // 1000003, 2000006 and 3000009 for indices 0, 1 and 2.
  system.ReadFields({{"seed", 1000003 * (index + 1)}});
  system.Play();
  // Forty steps of 1/60 s make about 0.67 s. At 40 particles a second that is time for about 26,
  // more than the cap of 24, and it stays below the lifetime of 1 s.
  for (int frame = 0; frame < 40; ++frame) system.Simulate(1.0f / 60.0f);
}

// One world shape of the scene: its object's world pose (position, turn about y in degrees)
// and its ShapeRenderer's fields.
struct BoardShape {
  glm::vec3 position{0.0f};
  float yaw = 0.0f;
  engine::ShapeKind kind = engine::ShapeKind::Circle;
  engine::Color color;
  // In the shape's own plane, before its turn: polygon corners, or the two ends of a line. Local y
  // becomes world z when yaw is 0. Circles and texts leave it empty.
  std::vector<glm::vec2> points;
  float radius = 0.5f;
  float width = 0.05f;
  // Zero means no outline. The outline straddles the edge, half of its width inside and half
  // outside, so it also makes the shape larger by half its width.
  float outlineWidth = 0.0f;
  engine::Color outlineColor;
  // Zero means no glow. The bare scene reads it for circles alone, so a glow set on another kind
  // would be missing there.
  float glowWidth = 0.0f;
  engine::Color glowColor;
  std::string text;
  float textSize = 0.5f;
};

struct HeaderText {
  std::string text;
  glm::vec2 position;  // anchored position from the canvas centre, reference pixels
  int fontSize;
};

// Corners run from +x towards +y and the first is not repeated at the end, so callers close the
// loop with a modulo. Six sides of radius 1.3 from 0 degrees start (1.3, 0), (0.65, 1.126).
std::vector<glm::vec2> RegularPolygon(int sides, float radius, float startDegrees) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < sides; ++i) {
    const float angle = (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * kPi / 180.0f;
    points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return points;
}

// The single description of the board that both benchmarks draw. It uses no random source, so
// every call returns the same shapes, and the order of the vector is the order in which the bare
// frame paints them, later ones on top.
std::vector<BoardShape> BoardShapes() {
  std::vector<BoardShape> shapes;
  const glm::vec3 board{0.0f, 0.0f, -0.8f};
  // Walls first, so the balls pass over them.
  const std::vector<glm::vec2> ring = RegularPolygon(12, 5.05f, 15.0f);
  for (int i = 0; i < 12; ++i) {
    BoardShape wall;
    wall.position = board;
    wall.kind = engine::ShapeKind::Line;
    wall.color = kWall;
    // The modulo joins the last corner to the first: wall 11 runs from ring[11] to ring[0].
    wall.points = {ring[i], ring[(i + 1) % 12]};
    // The factor (i * 5) % 9 goes 0, 5, 1, 6, ..., so neighbours differ clearly. Its range of 0 to
    // 8 gives widths of 0.06 to 0.18, or 6 to 18 pixels.
    wall.width = 0.06f + 0.015f * static_cast<float>((i * 5) % 9);  // worn to different widths
    shapes.push_back(wall);
  }
  // The posts come after the walls to cover their square ends: a post is 24 pixels across and the
  // widest wall 18. A wall made wider than a post would show its corners at the joints.
  for (int i = 0; i < 12; ++i) {
    BoardShape post;
    post.position = board + glm::vec3(ring[i].x, 0.0f, ring[i].y);
    post.kind = engine::ShapeKind::Circle;
    post.color = kWall;
    post.radius = 0.12f;
    shapes.push_back(post);
  }
  const float slotRadius = 1.3f;
  const float gap = 0.05f;
  for (int h = 0; h < 6; ++h) {
    // Centres lie 3 units from the middle at 30, 90, ... 330 degrees, which also puts neighbours 3
    // units apart. A backdrop with its outline reaches about 1.46 units from its centre, so two
    // neighbours stay clear of each other at any yaw.
    const float angle = (30.0f + 60.0f * static_cast<float>(h)) * kPi / 180.0f;
    const glm::vec3 centre = board + glm::vec3(3.0f * std::cos(angle), 0.0f, 3.0f * std::sin(angle));
    const float yaw = 11.0f * static_cast<float>(h);
    BoardShape back;
    back.position = centre;
    back.yaw = yaw;
    back.kind = engine::ShapeKind::Polygon;
    back.color = kHexagonBack;
    back.points = RegularPolygon(6, slotRadius + 0.12f, 0.0f);
    back.outlineWidth = 0.07f;
    back.outlineColor = kHexagonRim;
    shapes.push_back(back);
    const std::vector<glm::vec2> corners = RegularPolygon(6, slotRadius, 0.0f);
    for (int s = 0; s < 6; ++s) {
      // Each slot a triangle from the centre, pulled towards its middle to leave a gap.
      glm::vec2 a{0.0f, 0.0f};
      glm::vec2 b = corners[s];
      glm::vec2 c = corners[(s + 1) % 6];
      const glm::vec2 middle = (a + b + c) / 3.0f;
      // Moves a corner 0.1 units towards the triangle's middle. In an equilateral triangle the
      // edges move in by half of what the corners do, hence the factor 2: each edge recedes by
      // `gap`, 0.05, and two neighbouring slots end up 0.1 apart.
      auto inset = [&](glm::vec2 p) { return p + glm::normalize(middle - p) * gap * 2.0f; };
      BoardShape slot;
      slot.position = centre;
      slot.yaw = yaw;
      slot.kind = engine::ShapeKind::Polygon;
      // Steps through the five colours by two and starts one further on for the next hexagon:
      // hexagon 0 takes 0, 2, 4, 1, 3, 0 and hexagon 1 takes 1, 3, 0, 2, 4, 1.
      slot.color = kSlotColours[(h + s * 2) % 5];
      slot.points = {inset(a), inset(b), inset(c)};
      shapes.push_back(slot);
    }
    // Drawn after the slots, whose inner tips lie 0.1 units from the centre, so the hub of radius
    // 0.2 covers them. It needs no yaw, being round.
    BoardShape hub;
    hub.position = centre;
    hub.kind = engine::ShapeKind::Circle;
    hub.color = kHexagonBack;
    hub.radius = 0.2f;
    hub.outlineWidth = 0.05f;
    hub.outlineColor = kHexagonRim;
    shapes.push_back(hub);
  }
  // The barrel goes before the turret: its lower end, from 0.2 units, disappears under the
  // turret's disc of radius 0.6. With a yaw of 35 it points up and to the right in the frame.
  BoardShape barrel;
  barrel.position = board;
  barrel.yaw = 35.0f;
  barrel.kind = engine::ShapeKind::Polygon;
  barrel.color = kTurret;
  // These corners run the opposite way round from those of RegularPolygon. AddFill works out the
  // direction itself, so either order is fine.
  barrel.points = {{-0.14f, 0.2f}, {-0.14f, 1.05f}, {0.14f, 1.05f}, {0.14f, 0.2f}};
  barrel.outlineWidth = 0.05f;
  barrel.outlineColor = kWhite;
  shapes.push_back(barrel);
  BoardShape turret;
  turret.position = board;
  turret.kind = engine::ShapeKind::Circle;
  turret.color = kTurret;
  turret.radius = 0.6f;
  turret.outlineWidth = 0.08f;
  turret.outlineColor = kWhite;
  shapes.push_back(turret);
  BoardShape ballsLeft;
  ballsLeft.position = board;
  ballsLeft.kind = engine::ShapeKind::Text;
  ballsLeft.color = kWhite;
  ballsLeft.text = "27";
  ballsLeft.textSize = 0.5f;
  shapes.push_back(ballsLeft);
  for (int i = 0; i < 30; ++i) {
    // Spread over the board by a fixed pseudo-random walk.
    const float t = static_cast<float>(i);
    // The radius stays within 0.9 to 4.8 units and the angle advances by about 137.5 degrees a
    // ball. Ball 0 sits at radius 0.9 and angle 0, ball 1 at radius 2.518, ball 3 at 0.9 + (4.854
    // - 3.9) = 1.854.
    const float r = 0.9f + std::fmod(t * 1.618f, 3.9f);
    const float a = t * 2.39996f;
    BoardShape ball;
    ball.position = board + glm::vec3(r * std::cos(a), 0.0f, r * std::sin(a));
    ball.kind = engine::ShapeKind::Circle;
    ball.color = kBall;
    ball.radius = 0.16f;
    // With the radius of 16 pixels this puts the rim between 14.25 and 17.75 pixels, and the glow
    // from there out to 25.75.
    ball.outlineWidth = 0.035f;
    ball.outlineColor = kBallRim;
    ball.glowWidth = kBallGlowWidth;
    ball.glowColor = kBallGlow;
    shapes.push_back(ball);
  }
  return shapes;
}

// One list for both renderers, built on the first call and kept for the rest of the program, so
// the returned reference stays valid.
const std::vector<HeaderText>& HeaderTexts() {
  static const std::vector<HeaderText> texts{
      {"12,480", {0.0f, 820.0f}, 110}, {"COMBO x3", {-300.0f, 700.0f}, 52}, {"LEVEL 7", {300.0f, 700.0f}, 52}};
  return texts;
}

// ---- our renderer ----

void BuildScene(engine::Runtime& runtime) {
  auto& camera = runtime.CreateObject("Camera").AddComponent<engine::Camera>();
  camera.clearColor = kBackground;
  camera.orthographicSize = kOrthographicSize;
  // Over x = 0 and z = 0, which puts the world origin in the middle of the frame. Pixels assumes
  // the same for the bare frame, so moving the camera here means changing the mapping there.
  camera.gameObject().transform().SetPosition({0.0f, 20.0f, 0.0f});
  for (const BoardShape& s : BoardShapes()) {
    engine::GameObject& object = runtime.CreateObject("Shape");
    object.transform().SetPosition(s.position);
    object.transform().SetRotation(engine::QuaternionFromEuler({0.0f, s.yaw, 0.0f}));
    auto& shape = object.AddComponent<engine::ShapeRenderer>();
    shape.kind = s.kind;
    shape.color = s.color;
    shape.points = s.points;
    shape.radius = s.radius;
    shape.width = s.width;
    shape.outlineWidth = s.outlineWidth;
    shape.outlineColor = s.outlineColor;
    shape.glowWidth = s.glowWidth;
    shape.glowColor = s.glowColor;
    shape.SetText(s.text);
    shape.textSize = s.textSize;
  }
  for (int i = 0; i < kBursts; ++i) {
    engine::GameObject& object = runtime.CreateObject("Burst");
    // The position is set before the burst is simulated, in the same order as in BurstParticles,
    // since AddBurst reads the particles' positions as world positions.
    object.transform().SetPosition(kBurstPlaces[i]);
    SetUpBurst(object.AddComponent<engine::ParticleSystem>(), i);
  }
  engine::GameObject& canvas = runtime.CreateObject("Header");
  auto& canvasRect = canvas.AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with no extra size stretch the rectangle over its whole parent
  // area, so the texts below are placed relative to the centre of the full frame.
  canvasRect.anchorMin = {0, 0};
  canvasRect.anchorMax = {1, 1};
  canvasRect.sizeDelta = {0, 0};
  canvas.AddComponent<engine::Canvas>();
  for (const HeaderText& h : HeaderTexts()) {
    engine::GameObject& object = runtime.CreateObject("Text", &canvas);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = h.position;
    // BareScene repeats this box by hand, 500 wide and 1.5 times the font size high, to centre its
    // texts. Change both together.
    rect.sizeDelta = {500.0f, static_cast<float>(h.fontSize) * 1.5f};
    auto& text = object.AddComponent<engine::Text>();
    text.SetText(h.text);
    text.SetFontSize(h.fontSize);
    text.color = kWhite;
  }
}

void BM_BoardFrame(benchmark::State& state) {
  engine::Runtime runtime;
  BuildScene(runtime);
  auto renderer = engine::Renderer::CreateSoftware(kWidth, kHeight);
  renderer->Render(runtime);  // the first frame draws the text textures
  // The second render lets whatever the first one set up reach a steady state before the
  // measurement, as nothing in the scene changes from here on.
  renderer->Render(runtime);
  if (const char* path = std::getenv("VELMORA_BENCH_BOARD_PNG")) renderer->SnapshotPNG(path);
  // Read after the warm-up frames and the snapshot, so that their allocations stay out of the
  // count per frame.
  int64_t before = bench_support::Allocations();
  for (auto _ : state) {
    renderer->Render(runtime);
    // Makes the compiler treat the written pixels as observed, so it can't drop or move the work
    // out of the loop.
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMillisecond);

// ---- bare SDL ----

SDL_Color Sdl(const engine::Color& c) {
  // Clamping first keeps the cast in range for colours outside 0 to 1, and rounding picks the
  // nearest byte: the glow's alpha of 0.45 becomes 114.75 and so 115.
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// World point of a shape's local point, then surface pixels.
SDL_FPoint Pixels(const BoardShape& s, glm::vec2 local) {
  // Turns the local point about the world's y axis, moves it to the shape's position and flips z,
  // as surface y grows downwards. The local point (1.3, 0) of an unturned shape at (0, 0, -0.8)
  // lands on pixel (670, 1040).
  const float a = s.yaw * kPi / 180.0f;
  const float x = s.position.x + local.x * std::cos(a) + local.y * std::sin(a);
  const float z = s.position.z - local.x * std::sin(a) + local.y * std::cos(a);
  return {static_cast<float>(kWidth) * 0.5f + x * kPixelsPerUnit,
          static_cast<float>(kHeight) * 0.5f - z * kPixelsPerUnit};
}

// One draw of the bare frame, with everything it needs computed beforehand.
struct BareDraw {
  enum class Kind { Geometry, Particles, Texture } kind;
  // For geometry its alpha decides how the solid part is blended, for a texture it is the tint.
  // Particles ignore it, as their colours sit in the vertices.
  SDL_Color color{};
  // Shared by both index lists below, so the solid part and its fading rim meet at the very same
  // points.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;     // solid
  std::vector<int> rimIndices;  // fading
  // Not freed by this struct, which is copied into the list of draws; the benchmark destroys the
  // textures after its loop.
  SDL_Texture* texture = nullptr;
  SDL_FRect target{};
};

SDL_Vertex V(glm::vec2 p, SDL_Color c) { return {{p.x, p.y}, c, {0, 0}}; }
glm::vec2 G(SDL_FPoint p) { return {p.x, p.y}; }
// Keeps red, green and blue, so that a rim interpolated towards it loses only opacity. Fading to
// transparent black would darken the edge.
SDL_Color Clear(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

// The corner offset `distance` to the left of both edges, along the mitre (at most 4 times).
glm::vec2 Mitre(glm::vec2 before, glm::vec2 after, float distance) {
  auto left = [](glm::vec2 d) { return glm::normalize(glm::vec2(-d.y, d.x)); };
  const glm::vec2 n0 = left(before);
  // The mitre runs halfway between the two edge normals. Both edges need a length above zero and
  // must not point in exactly opposite directions, or there is nothing to normalise.
  const glm::vec2 m = glm::normalize(n0 + left(after));
  // The dot product is the cosine of half the turn, so dividing by it keeps the offset edges at
  // `distance`. A right angle gives 0.707 and a corner 1.414 times as long; the floor of 0.25 sets
  // the limit of 4 times.
  return m * (distance / std::max(glm::dot(m, n0), 0.25f));
}

// A convex polygon: a solid part half a pixel inside, a rim fading out to half a pixel outside.
void AddFill(std::vector<BareDraw>& draws, const std::vector<SDL_FPoint>& points, SDL_Color color) {
  const int n = static_cast<int>(points.size());
  float area = 0.0f;
  // Twice the signed area. Its sign alone matters: it tells which way round the points go on the
  // surface.
  for (int i = 0; i < n; ++i) area += points[i].x * points[(i + 1) % n].y - points[(i + 1) % n].x * points[i].y;
  BareDraw fill{BareDraw::Kind::Geometry, color};
  for (int i = 0; i < n; ++i) {
    // The area's sign turns the offset outwards for either direction of travel. Corner i then owns
    // vertex 2 * i, solid and half a pixel inside, and vertex 2 * i + 1, transparent and half a
    // pixel outside.
    const glm::vec2 p = G(points[i]);
    const glm::vec2 offset =
        Mitre(p - G(points[(i + n - 1) % n]), G(points[(i + 1) % n]) - p, 0.5f) * (area > 0.0f ? -1.0f : 1.0f);
    fill.vertices.push_back(V(p - offset, color));
    fill.vertices.push_back(V(p + offset, Clear(color)));
  }
  for (int i = 0; i < n; ++i) {
    const int a = 2 * i;
    const int b = 2 * ((i + 1) % n);
    // A fan around the first inner vertex, which is why the polygon must be convex. It needs n - 2
    // triangles: four corners give (0, 2, 4) and (0, 4, 6).
    if (i >= 1 && i + 1 < n) fill.indices.insert(fill.indices.end(), {0, a, b});
    // Two triangles between an inner edge and the outer edge beside it; the modulo in `b` closes
    // the rim at the last corner.
    fill.rimIndices.insert(fill.rimIndices.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
  draws.push_back(fill);
}

// A band along local points with mitred corners: a solid middle and two fading rims.
void AddBand(std::vector<BareDraw>& draws, const BoardShape& s, const std::vector<glm::vec2>& path, bool closed,
             float width, SDL_Color color) {
  const int n = static_cast<int>(path.size());
  const float half = width * 0.5f;
  BareDraw band{BareDraw::Kind::Geometry, color};
  for (int i = 0; i < n; ++i) {
    glm::vec2 offset;
    // An open path has one edge at each end, so that edge is passed twice and Mitre returns its
    // plain normal, giving a square end. The path needs at least two points.
    if (!closed && i == 0)
      offset = Mitre(path[1] - path[0], path[1] - path[0], half);
    else if (!closed && i == n - 1)
      offset = Mitre(path[n - 1] - path[n - 2], path[n - 1] - path[n - 2], half);
    else
      offset = Mitre(path[i] - path[(i + n - 1) % n], path[(i + 1) % n] - path[i], half);
    const glm::vec2 c = G(Pixels(s, path[i]));
    const glm::vec2 side = G(Pixels(s, path[i] + offset)) - c;
    // Half the band's width in pixels, with the lengthening of the mitre divided out again. An
    // outline 0.07 wide gives 3.5 at a hexagon's corner, though `side` is about 4.04 long there.
    const float halfPixels = glm::length(side) / (glm::length(offset) / half);
    // Scaling `side` by a share of the half width, instead of shortening it by half a pixel, keeps
    // the rim one pixel wide measured across the edge, also at corners. The band has to be more
    // than a pixel wide, or the inner points would change sides.
    const glm::vec2 in = side * (1.0f - 0.5f / halfPixels);
    const glm::vec2 out = side * (1.0f + 0.5f / halfPixels);
    // Four vertices per path point, from one side to the other: transparent, solid, solid,
    // transparent. The index arithmetic below and the caps rely on this order.
    band.vertices.insert(band.vertices.end(),
                         {V(c + out, Clear(color)), V(c + in, color), V(c - in, color), V(c - out, Clear(color))});
  }
  for (int i = 0; i < (closed ? n : n - 1); ++i) {
    const int a = 4 * i;
    const int b = 4 * ((i + 1) % n);
    // Three strips lie between two neighbouring points: the middle one, k = 1, is solid and the
    // outer two fade.
    for (int k = 0; k < 3; ++k)
      (k == 1 ? band.indices : band.rimIndices)
          .insert(k == 1 ? band.indices.end() : band.rimIndices.end(),
                  {a + k, a + k + 1, b + k + 1, a + k, b + k + 1, b + k});
  }
  if (!closed) {
    auto cap = [&band, color](int at, glm::vec2 along) {
      // Taken before the new vertices are added, so it is the index of the first of the four.
      const int base = static_cast<int>(band.vertices.size());
      // Copies the four vertices of an end, pushed half a pixel outwards and made transparent, so
      // the end is softened like the sides. A closed band has no ends and skips this.
      for (int k = 0; k < 4; ++k) band.vertices.push_back(V(G(band.vertices[at + k].position) + along, Clear(color)));
      for (int k = 0; k < 3; ++k)
        band.rimIndices.insert(band.rimIndices.end(),
                               {at + k, at + k + 1, base + k + 1, at + k, base + k + 1, base + k});
    };
    cap(0, glm::normalize(G(Pixels(s, path[0])) - G(Pixels(s, path[1]))) * 0.5f);
    cap(4 * (n - 1), glm::normalize(G(Pixels(s, path[n - 1])) - G(Pixels(s, path[n - 2]))) * 0.5f);
  }
  draws.push_back(band);
}

// A disc: a fan to half a pixel inside the radius and a rim fading out to half a pixel outside.
void AddDisc(std::vector<BareDraw>& draws, SDL_FPoint centre, float radius, SDL_Color color) {
  BareDraw disc{BareDraw::Kind::Geometry, color};
  // About one segment per 4 pixels of circumference, within 16 to 256: a post of radius 12 gets
  // 19, the turret's rim of radius 64 gets 101.
  const int segments = std::clamp(static_cast<int>(std::lround(2.0f * kPi * radius / 4.0f)), 16, 256);
  disc.vertices.push_back(V(G(centre), color));
  for (int i = 0; i < segments; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    disc.vertices.push_back(V(G(centre) + d * (radius - 0.5f), color));
    disc.vertices.push_back(V(G(centre) + d * (radius + 0.5f), Clear(color)));
    // Vertex 0 is the centre, so the pairs of inner and outer points begin at 1, and the modulo
    // leads the last segment back to the first pair.
    const int a = 1 + 2 * i;
    const int b = 1 + 2 * ((i + 1) % segments);
    disc.indices.insert(disc.indices.end(), {0, a, b});
    disc.rimIndices.insert(disc.rimIndices.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
  draws.push_back(disc);
}

// A soft ring: the colour from half a pixel inside `inner` fading to nothing at `outer`.
void AddRing(std::vector<BareDraw>& draws, SDL_FPoint centre, float inner, float outer, SDL_Color color) {
  BareDraw ring{BareDraw::Kind::Geometry, color};
  const int segments = std::clamp(static_cast<int>(std::lround(2.0f * kPi * outer / 4.0f)), 16, 256);
  for (int i = 0; i < segments; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    // Starting half a pixel inside puts the glow under the whole soft edge of the disc drawn over
    // it, so no background shows through between them.
    ring.vertices.push_back(V(G(centre) + d * (inner - 0.5f), color));
    ring.vertices.push_back(V(G(centre) + d * outer, Clear(color)));
    const int a = 2 * i;
    const int b = 2 * ((i + 1) % segments);
    // Everything goes into the fading list and `indices` stays empty, which DrawBare takes as
    // having no solid part. Without a centre vertex the pairs start at 0 here, not at 1 as in
    // AddDisc.
    ring.rimIndices.insert(ring.rimIndices.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
  draws.push_back(ring);
}

// The particles of one burst, as its system has them after the same simulation.
std::vector<engine::Particle> BurstParticles(int index) {
  engine::Runtime runtime;
  engine::GameObject& object = runtime.CreateObject("Burst");
  object.transform().SetPosition(kBurstPlaces[index]);
  auto& system = object.AddComponent<engine::ParticleSystem>();
  SetUpBurst(system, index);
  // Returned by value: the system goes away with the local runtime, and the copied particles stay
  // usable.
  return system.Particles();
}

// One burst in one draw: a soft disc per particle (a fan and a fading rim of 16 segments at
// this size), all blended.
void AddBurst(std::vector<BareDraw>& draws, int index) {
  BareDraw burst{BareDraw::Kind::Particles, {}};
  for (const engine::Particle& p : BurstParticles(index)) {
    const SDL_Color color = Sdl({p.color.r, p.color.g, p.color.b, p.color.a});
    // A particle whose alpha rounds to 0 would add triangles without changing a pixel.
    if (color.a == 0) continue;
    const glm::vec2 centre{static_cast<float>(kWidth) * 0.5f + p.position.x * kPixelsPerUnit,
                           static_cast<float>(kHeight) * 0.5f - p.position.z * kPixelsPerUnit};
    // The size is a diameter: 0.12 units make a radius of 6 pixels, which falls in the 16-segment
    // step below.
    const float radius = p.size * 0.5f * kPixelsPerUnit;
    const int segments = radius <= 3.0f ? 8 : radius <= 12.0f ? 16 : 32;
    // All particles share one vertex array, so the indices of each one are offset by the vertices
    // added before it.
    const int base = static_cast<int>(burst.vertices.size());
    burst.vertices.push_back(V(centre, color));
    for (int i = 0; i < segments; ++i) {
      const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
      const glm::vec2 d{std::cos(angle), std::sin(angle)};
      burst.vertices.push_back(V(centre + d * (radius - 0.5f), color));
      burst.vertices.push_back(V(centre + d * (radius + 0.5f), Clear(color)));
      const int a = base + 1 + 2 * i;
      const int b = base + 1 + 2 * ((i + 1) % segments);
      // Solid fan and fading rim go into the same list, three triangles a segment, so that the
      // whole burst is one call; a 16-segment particle takes 144 indices.
      burst.indices.insert(burst.indices.end(), {base, a, b, a, a + 1, b + 1, a, b + 1, b});
    }
  }
  draws.push_back(burst);
}

// Renders the glyphs in white, so that the colour modulation in DrawBare can tint them to any
// colour. The caller owns the returned texture, which belongs to `renderer` and must not be used
// after it.
SDL_Texture* TextTexture(SDL_Renderer* renderer, const std::string& text, int pixelSize, float* w, float* h) {
  SDL_Surface* glyphs =
      TTF_RenderUTF8_Blended(engine::FontLibrary::Instance().Font(pixelSize), text.c_str(), {255, 255, 255, 255});
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, glyphs);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  *w = static_cast<float>(glyphs->w);
  *h = static_cast<float>(engine::FontLibrary::Instance().LineHeight(pixelSize));
  // The texture holds its own copy of the pixels, so the surface can go once its width has been
  // read.
  SDL_FreeSurface(glyphs);
  return texture;
}

// Turns the shared scene into finished draws, in the order shapes, bursts, header texts. All
// geometry and text work happens here, outside the timed loop, which leaves just the SDL calls to
// measure.
std::vector<BareDraw> BareScene(SDL_Renderer* renderer) {
  std::vector<BareDraw> draws;
  for (const BoardShape& s : BoardShapes()) {
    const SDL_Color color = Sdl(s.color);
    switch (s.kind) {
      case engine::ShapeKind::Polygon: {
        std::vector<SDL_FPoint> points;
        for (glm::vec2 p : s.points) points.push_back(Pixels(s, p));
        AddFill(draws, points, color);
        // After the fill, so that the outline covers the polygon's soft edge.
        if (s.outlineWidth > 0.0f) AddBand(draws, s, s.points, true, s.outlineWidth, Sdl(s.outlineColor));
        break;
      }
      case engine::ShapeKind::Circle: {
        const SDL_FPoint centre = Pixels(s, {0.0f, 0.0f});
        if (s.glowWidth > 0.0f) {
          const float rim = (s.radius + s.outlineWidth * 0.5f) * kPixelsPerUnit;
          // Before the discs, which then cover the inner edge of the glow.
          AddRing(draws, centre, rim, rim + s.glowWidth * kPixelsPerUnit, Sdl(s.glowColor));
        }
        if (s.outlineWidth > 0.0f) {
          // The outline is a larger disc with the fill laid over it, not a ring: for the turret 64
          // pixels in the outline's colour, then 56 in its own.
          AddDisc(draws, centre, (s.radius + s.outlineWidth * 0.5f) * kPixelsPerUnit, Sdl(s.outlineColor));
          AddDisc(draws, centre, (s.radius - s.outlineWidth * 0.5f) * kPixelsPerUnit, color);
        } else {
          AddDisc(draws, centre, s.radius * kPixelsPerUnit, color);
        }
        break;
      }
      case engine::ShapeKind::Line:
        AddBand(draws, s, s.points, false, s.width, color);
        break;
      case engine::ShapeKind::Text: {
        BareDraw text{BareDraw::Kind::Texture, color};
        float w = 0, h = 0;
        text.texture =
            TextTexture(renderer, s.text, static_cast<int>(std::lround(s.textSize * kPixelsPerUnit)), &w, &h);
        const SDL_FPoint centre = Pixels(s, {0.0f, 0.0f});
        // Whole pixels keep the glyphs from being resampled when the texture is copied at its own
        // size.
        text.target = {std::round(centre.x - w * 0.5f), std::round(centre.y - h * 0.5f), w, h};
        draws.push_back(text);
        break;
      }
    }
  }
  for (int i = 0; i < kBursts; ++i) AddBurst(draws, i);
  for (const HeaderText& header : HeaderTexts()) {
    BareDraw text{BareDraw::Kind::Texture, Sdl(kWhite)};
    float w = 0, h = 0;
    text.texture = TextTexture(renderer, header.text, header.fontSize, &w, &h);
    const float boxH = static_cast<float>(header.fontSize) * 1.5f;
    // Half of the 500-wide box is 250. For "COMBO x3" the box starts at 540 - 300 - 250 = -10, and
    // the text is then centred inside it.
    const float left = static_cast<float>(kWidth) * 0.5f + header.position.x - 250.0f;
    // The anchored y grows upwards and surface y downwards, hence the minus: at y 700 with a
    // 78-high box the top is 960 - 700 - 39 = 221.
    const float top = static_cast<float>(kHeight) * 0.5f - header.position.y - boxH * 0.5f;
    text.target = {left + (500.0f - w) * 0.5f, top + (boxH - h) * 0.5f, w, h};
    draws.push_back(text);
  }
  return draws;
}

void DrawBare(SDL_Renderer* renderer, const std::vector<BareDraw>& draws) {
  const SDL_Color clear = Sdl(kBackground);
  SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer);
  for (const BareDraw& d : draws) {
    const SDL_Color c = d.color;
    switch (d.kind) {
      case BareDraw::Kind::Geometry:
        if (!d.indices.empty()) {  // a glow ring has only its fading part
          // An opaque interior can overwrite what lies below without reading it back; a
          // translucent one has to be blended.
          SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
          SDL_RenderGeometry(renderer, nullptr, d.vertices.data(), static_cast<int>(d.vertices.size()),
                             d.indices.data(), static_cast<int>(d.indices.size()));
        }
        // Set again for the rim, as its vertices run down to alpha 0 even when the shape's colour
        // is opaque.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, nullptr, d.vertices.data(), static_cast<int>(d.vertices.size()),
                           d.rimIndices.data(), static_cast<int>(d.rimIndices.size()));
        break;
      case BareDraw::Kind::Particles:
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, nullptr, d.vertices.data(), static_cast<int>(d.vertices.size()), d.indices.data(),
                           static_cast<int>(d.indices.size()));
        break;
      case BareDraw::Kind::Texture:
        // The modulation is a state of the texture, so it is set before the copy that uses it.
        SDL_SetTextureColorMod(d.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(d.texture, c.a);
        SDL_RenderCopyF(renderer, d.texture, nullptr, &d.target);
        break;
    }
  }
}

void BM_BareSdlBoardFrame(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  const std::vector<BareDraw> draws = BareScene(renderer);
  // One untimed draw first, which also fills the surface for the PNG below.
  DrawBare(renderer, draws);
  if (const char* path = std::getenv("VELMORA_BENCH_BOARD_PNG"))
    IMG_SavePNG(surface, (std::string(path) + ".bare.png").c_str());
  int64_t before = bench_support::Allocations();
  for (auto _ : state) {
    DrawBare(renderer, draws);
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(state.iterations());
  // Each text draw has a texture of its own, so none is destroyed twice. Textures go before the
  // renderer that made them, and the surface last, as the renderer draws into its pixels.
  for (const BareDraw& d : draws)
    if (d.texture) SDL_DestroyTexture(d.texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_BareSdlBoardFrame)->Unit(benchmark::kMillisecond);

}  // namespace
