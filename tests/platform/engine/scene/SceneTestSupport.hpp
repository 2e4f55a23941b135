#pragma once
// Shared pieces of the scene loader tests: components and an installer that write what happens
// to them into one journal, and a fixture that writes scene and prefab files into a folder of
// its own and loads them through a runtime's scene manager.

#include "platform/di/Di.hpp"
#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/scene/SceneManager.hpp"
#include "support/RecordingLogSink.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::scene_test {

// Everything the test types do, in order.
inline std::vector<std::string> journal;

inline void Note(const std::string& line) { journal.push_back(line); }

// Made by the "Services" installer: a controller with every container hook.
class Service : public di::IInitializable, public di::IDisposable {
 public:
  Service() { Note("Service.construct"); }
  ~Service() override { Note("Service.destroy"); }
  void Inject(di::Injector& /*in*/) { Note("Service.Inject"); }
  void Initialize() override { Note("Service.Initialize"); }
  void Dispose() override { Note("Service.Dispose"); }
};

class ServicesInstaller final : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    Note("Services.InstallBindings");
    container.BindSingle<Service>(di::Interfaces<>{}, {.bindSelf = true});
  }
};

// Records its lifecycle under its authored label; injected with the Service when one is bound.
class Probe : public Component {
 public:
  void ReadFields(const nlohmann::json& fields) {
    label = fields.at("label").get<std::string>();
    Note(label + ".Fields");
  }
  void Inject(di::Injector& in) {
    in.Optional(service);
    Note(label + ".Inject");
  }
  std::string label = "probe";
  Service* service = nullptr;

 protected:
  void Awake() override { Note(label + ".Awake" + (service ? "(service)" : "")); }
  void OnEnable() override { Note(label + ".OnEnable"); }
  void Start() override { Note(label + ".Start"); }
  void OnDisable() override { Note(label + ".OnDisable"); }
  void OnDestroy() override { Note(label + ".OnDestroy"); }
};

// A field with a run-time state, read as the engine's components read theirs, and a required
// collaborator.
class Counter : public Component {
 public:
  void ReadFields(const nlohmann::json& fields) {
    const JsonReader r(fields);
    r.KnownMembers({"hits"});
    r.Read("hits", hits);
  }
  void Inject(di::Injector& in) { in(service); }
  int32_t hits = 0;
  Service* service = nullptr;
};

// What a scene file binds and what other components ask for.
class PlayButton : public Component {};

class IScoreView {
 public:
  virtual ~IScoreView() = default;
  virtual int Shown() const = 0;
};

class ScoreView : public Component, public IScoreView, public di::IInitializable {
 public:
  using Contracts = di::Interfaces<IScoreView>;
  int Shown() const override { return 7; }
  void Initialize() override { initialized = true; }
  bool initialized = false;
};

class Menu : public Component {
 public:
  void Inject(di::Injector& in) {
    in(playButton, "SplashMenu/PlayButton");
    in(scoreView);
    in(board, "Game/Board");
  }
  PlayButton* playButton = nullptr;
  IScoreView* scoreView = nullptr;
  GameObject* board = nullptr;
};

// Names another object of the scene in its field "target", resolved when it wakes.
class Wire : public Component {
 public:
  void ReadFields(const nlohmann::json& fields) { path = fields.at("target").get<std::string>(); }
  std::string path;
  GameObject* target = nullptr;

 protected:
  void Awake() override { target = &RequireAuthoredPath(*this, path, "target"); }
};

// Asks for two identifiers that are not bound and a contract bound twice.
class Needy : public Component {
 public:
  void Inject(di::Injector& in) {
    in(first, "Missing/First");
    in(second, "Missing/Second");
    in(view);
  }
  PlayButton* first = nullptr;
  PlayButton* second = nullptr;
  IScoreView* view = nullptr;
};

class SceneFixture : public ::testing::Test {
 protected:
  SceneFixture() {
    journal.clear();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = fmt::format("velmora-scene-{}-{}-{}", test->test_suite_name(), test->name(), getpid());
    for (char& c : name)
      if (c == '/') c = '_';
    folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "scenes");
    std::filesystem::create_directories(folder / "prefabs");

    components.Register<Probe>("Probe");
    components.Register<Counter>("Counter");
    components.Register<Wire>("Wire");
    components.Register<PlayButton>("PlayButton");
    components.Register<ScoreView>("ScoreView");
    components.Register<Menu>("Menu");
    components.Register<Needy>("Needy");
    installers.Register("Services", [] { return std::make_unique<ServicesInstaller>(); });

    SceneManagerOptions options;
    options.assetsFolder = folder;
    options.components = &components;
    options.installers = &installers;
    scenes = &runtime->SetSceneManager(std::make_unique<SceneManager>(*runtime, options));
  }
  ~SceneFixture() override {
    runtime.reset();
    std::filesystem::remove_all(folder);
  }

  void Write(const std::string& relative, const std::string& text) { std::ofstream(folder / relative) << text; }
  // Writes the scene files and the list naming them in this order.
  void WriteScenes(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::string> names;
    for (const auto& [file, text] : files) {
      Write("scenes/" + file, text);
      names.push_back(file);
    }
    Write("scenes/scenes.json", nlohmann::json{{"scenes", names}}.dump());
  }

  template <typename T>
  T& Get(std::string_view path) {
    GameObject* object = runtime->Find(path);
    if (!object) throw std::runtime_error(fmt::format("no object '{}'", path));
    T* component = object->GetComponent<T>();
    if (!component) throw std::runtime_error(fmt::format("no such component on '{}'", path));
    return *component;
  }

  testing_support::RecordingLogSink log;
  std::filesystem::path folder;
  ComponentRegistry components;
  di::InstallerRegistry installers;
  std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
  SceneManager* scenes = nullptr;
};

}  // namespace engine::scene_test
