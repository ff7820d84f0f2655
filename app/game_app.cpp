#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/contact_sheet.h"
#include "app/fps_overlay.h"
#include "app/showcase_assets.h"
#include "app/startup_timings.h"
#include "engine/input/scripted_input.h"
#include "game/art/art_resources.h"
#include "game/content_folder.h"
#include "game/data/database_loader.h"
#include "game/level/game_controller.h"
#include "game/autopilot/autoplay_session.h"
#include "game/game_bootstrap.h"
#include "game/services/fps_display.h"
#include "game/ui/show_screen.h"
#include "app/showcase_scene.h"
#include "engine/ads/ad_network.h"
#include "engine/audio/audio_device_lease.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sdl_mixer_device.h"
#include "engine/core/log.h"
#include "engine/image/png_writer.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/loop/engine.h"
#include "engine/platform/application.h"
#include "engine/platform/platform_startup.h"
#include "engine/platform/quit_signals.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/text/glyph_atlas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_queries.h"
#include "engine/window/frame_pacing.h"
#include "engine/window/sdl_events.h"
#include "engine/window/window.h"
#include "game/autopilot/autoplay_session.h"
#include "game/content_folder.h"
#include "game/data/database_loader.h"
#include "game/game_bootstrap.h"
#include "game/level/game_controller.h"
#include "game/services/fps_display.h"
#include "game/ui/show_screen.h"
#include "halvick/build_settings.h"

#ifdef __EMSCRIPTEN__
// In a browser the loop gives the page back each frame: it goes on at the
// next animation frame, which the browser paces to the display and holds
// while the page is hidden. Hiding wakes it once, so the frame that follows
// sees the page's hide event and pauses the game.
EM_ASYNC_JS(void, WaitForTheBrowser, (), {
  await new Promise(function(resume) {
    var done = false;
    function go() {
      if (done) return;
      done = true;
      document.removeEventListener("visibilitychange", go);
      resume();
    }
    requestAnimationFrame(go);
    document.addEventListener("visibilitychange", go);
  });
});
#endif

namespace halvick::app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHeadlessDefaultFrames = 600;
constexpr int kScreenshotDefaultFrames = 60;
constexpr int kBenchWarmupFrames = 30;

// CPU seconds spent so far by the main thread and by the whole process: a
// software GL driver draws on threads of its own.
struct CpuClocks {
  double mainThread = 0.0;
  double process = 0.0;
};

double CpuSeconds(clockid_t clock) {
  timespec t{};
  if (clock_gettime(clock, &t) != 0) return 0.0;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

CpuClocks ReadCpuClocks() { return {CpuSeconds(CLOCK_THREAD_CPUTIME_ID), CpuSeconds(CLOCK_PROCESS_CPUTIME_ID)}; }

// The devices of a windowed run, in the order they must be made (and the
// reverse of the order they go).
struct Devices {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::GlRenderer> renderer;
  std::unique_ptr<engine::GlyphAtlas> font;
  std::unique_ptr<engine::SdlInput> input;
};

// Opens the window and its renderer; on failure says why in one line and
// leaves `devices` empty (the run goes on headless).
bool OpenDevices(const CommandLine& o, Devices& devices, StartupTimings& timings) {
  if (!engine::Window::DisplayAvailable()) {
    std::fprintf(stderr, "halvick: no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless\n");
    return false;
  }
  std::string error;
  engine::WindowOptions wo;
  wo.width = o.width;
  wo.height = o.height;
  devices.window = engine::Window::Open(wo, &error);
  timings.Mark("window and GL context open");
  if (devices.window) devices.renderer = engine::GlRenderer::Create(devices.window->esContext(), &error);
  if (!devices.window || !devices.renderer) {
    std::fprintf(stderr, "halvick: cannot open a window (%s); running headless\n", error.c_str());
    devices.renderer.reset();
    devices.window.reset();
    return false;
  }
  timings.Mark("renderer made (shaders compiled)");
  engine::Log::Info("Window: " + devices.window->description());
  devices.font = engine::GlyphAtlas::Open(engine::GlyphAtlas::FontPath(), engine::GlyphAtlas::kDefaultPixelSize, &error);
  if (!devices.font) engine::Log::Warning("Text is not drawn: " + error);
  timings.Mark("font open");
  return true;
}

// The game itself: the loading scene, which hands over to the play scene once
// the save data is ready; opened at the level asked for.
bool StartPlayScene(const CommandLine& o, const std::filesystem::path& content, bool windowed,
                    StartupTimings& timings) {
  if (o.noAdFill) engine::AdNetwork::SetNoFill(true);
  halvick::GameStartOptions start;
  start.scene = "Loading";
  start.remoteConfig = o.remoteConfig.empty() ? build::kRemoteConfigUrl : o.remoteConfig;
  start.contentDirectory = content;
  engine::Log::Info("Content: " + content.string());
  // The rest of the art follows the first picture (see RunGame).
  start.loadingArtOnly = windowed;
  if (timings.enabled()) start.onStep = [&timings](std::string_view step) { timings.Mark(step); };
  if (!halvick::StartGame(start)) {
    std::fprintf(stderr, "halvick: the game content could not be loaded (see the log above)\n");
    return false;
  }
  // --quality wins over the stored setting for this run, without changing it.
  GameController::SetStartQualityOverride(o.quality);
  if (o.levelGiven) {
    if (auto* loader = DatabaseLoader::Instance()) loader->PlayerData().SetCurrentLevel(o.level);
  }
  return true;
}

void PrintBenchFigures(const CommandLine& o, int frames, double seconds, CpuClocks cpu,
                       const engine::RenderSystem& render) {
  const engine::FrameStats& s = render.frame().stats();
  double ms = frames > 0 ? seconds * 1000.0 / frames : 0.0;
  const double perFrame = frames > 0 ? 1000.0 / frames : 0.0;
  std::printf("bench: %squality %d, %dx%d, %d frames, %.2f ms/frame (%.1f fps), %d draw calls, %d instances in %d batches, "
              "%lld triangles, %d culled, %d shadows, %zu UI commands\n",
              o.benchClear ? "clear only, " : "", engine::QualitySettings::GetQualityLevel(), engine::Screen::width(), engine::Screen::height(), frames, ms,
              ms > 0.0 ? 1000.0 / ms : 0.0, render.drawCalls(), s.instances, s.batches, static_cast<long long>(s.triangles), s.culled, s.shadows,
              render.ui().commands().size());
  std::printf("bench: CPU %.2f ms/frame on the main thread, %.2f ms/frame in all threads\n", cpu.mainThread * perFrame,
              cpu.process * perFrame);
}

}  // namespace

int RunGame(const CommandLine& o, StartupTimings::Clock::time_point launch) {
  StartupTimings timings(o.timings, launch);
  std::error_code ec;
  if (!o.dataDir.empty() && std::filesystem::exists(o.dataDir, ec) && !std::filesystem::is_directory(o.dataDir, ec)) {
    std::fprintf(stderr, "halvick: --data-dir '%s' is a file, not a folder\n", o.dataDir.c_str());
    return 2;
  }
  const halvick::ContentFolderChoice content = halvick::ChooseContentFolder(o.contentDir);
  if (!content.ok()) {
    std::fprintf(stderr, "halvick: %s\n", content.error.c_str());
    return 2;
  }
  // The art is made while the window and the renderer open; the game provides it.
  if (!o.benchScene && !o.showcase) halvick::art::BeginArtResources();
  // Before the window opens, so that the windowing library keeps these handlers.
  engine::QuitSignals::Install();

  Devices devices;
  bool windowed = !o.headless && OpenDevices(o, devices, timings);
  int frames = o.frames;
  if (frames == 0 && !windowed) frames = kHeadlessDefaultFrames;
  if (frames == 0 && !o.screenshot.empty()) frames = kScreenshotDefaultFrames;

  engine::Engine::Options eo;
  // Pictures and measurements are reproducible at the fixed step; play runs in real time.
  eo.fixedStep = !windowed || !o.screenshot.empty() || o.benchScene;
  eo.seed = o.seed;
  engine::Engine engine(eo);
  // The platform and the screen size are state of the engine's run.
  engine::PlatformSettings platform;
  platform.application.identifier = build::kPackageName;
  platform.application.version = build::kVersionText;
  platform.application.dataDirectory = o.dataDir;
  engine::StartPlatform(std::move(platform));
  if (windowed) devices.input = std::make_unique<engine::SdlInput>(*devices.window);
  if (!windowed) engine::Screen::SetSize(o.width, o.height);
  if (o.quality >= 0) engine::QualitySettings::SetQualityLevel(o.quality);

  // Systems in frame order: input before everything that reads touches.
  engine::InputSystem& input = engine::Input::System();
  input.SetSource(devices.input.get());
  // The autopilot's finger replaces the device's touches; window events still arrive.
  engine::ScriptedInput autoplayFinger;
  std::unique_ptr<autopilot::AutoplaySession> autoplay;
  if (o.autoplay) {
    autopilot::PlannerSettings planner;
    if (o.autoplayBlind) planner.maxLateral = 0.0f;
    autoplay = std::make_unique<autopilot::AutoplaySession>(autoplayFinger, planner);
    input.SetSource(&autoplayFinger);
  }
  // Windowed, the sound device opens once the first picture is up: opening it
  // can take a tenth of a second, and nothing sounds before the first frame.
  // The lease closes it on every way out of here, before the engine's teardown.
  std::optional<engine::AudioDeviceLease> audio;
  auto openSound = [&] {
    audio.emplace(engine::AudioSystem::Current(), engine::SdlMixerDevice::Open(!windowed));
    timings.Mark("sound device open");
  };
  if (!windowed) openSound();
  engine::RenderSystem& render = engine::RenderSystem::Current();
  render.SetBackend(devices.renderer.get());
  render.SetFont(devices.font.get());

  std::unique_ptr<ShowcaseAssets> assets;
  std::unique_ptr<ShowcaseHud> hud;
  if (o.benchClear) {
    // Nothing to see: no camera, no sky, no HUD; the window is still cleared every frame.
  } else if (o.benchScene || o.showcase) {
    assets = MakeShowcaseAssets();
    hud = o.benchScene ? BuildBenchScene(*assets) : BuildArtShowcase(*assets, o.level);
    render.AddUiLayer(hud.get());
  } else if (!StartPlayScene(o, content.folder, windowed, timings)) {
    engine::QuitSignals::Remove();
    return 1;
  }
  if (windowed) {
    // The first picture, before the first frame: the loading scene's start asks
    // for the play scene at once, which names the rest of the art.
    engine.Draw();
    devices.window->Swap();
    timings.Mark("first picture drawn");
    if (!hud && !o.benchScene) {
      halvick::art::ProvideArtResources();
      timings.Mark("art generated");
    }
    openSound();
  }
  FrameFigures figures;
  if (o.fps) {
    engine::GameObject* overlay = engine::GameObject::Create("FpsOverlay");
    engine::DontDestroyOnLoad(overlay);
    overlay->AddComponent<FPSDisplay>();
    overlay->AddComponent<FpsOverlay>()->figures = &figures;
  }

  // Measuring runs as fast as it can.
  if (o.benchScene) {
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(-1);
  }
  int swapInterval = -1;
  // --show: opened once, as soon as start-up shows the main menu.
  const halvick::ShowScreen* showScreen = o.show.empty() ? nullptr : halvick::FindShowScreen(o.show);

  int exitCode = 0;
  ContactSheet sheet;  // --sheet-every
  double benchSeconds = 0.0;
  int benchFrames = 0;
  CpuClocks benchStart;
  engine::FramePacer pacer;
  const auto loopStart = Clock::now();
  auto since = [&](Clock::time_point t) { return std::chrono::duration<double>(t - loopStart).count(); };
  int drawnFrames = 0;
  bool menuTimed = !timings.enabled() || o.benchScene || o.showcase;
  auto previous = Clock::now();
  for (int frame = 1; frames == 0 || frame <= frames; ++frame) {
    // SIGTERM or SIGINT: a quit like any other, through the quit notice below.
    if (engine::QuitSignals::Received() != 0) break;
    auto start = Clock::now();
    engine::WindowState window;  // headless: every turn draws, none waits
    if (windowed) {
      devices.input->PumpEvents();
      if (devices.input->quitRequested()) break;
      if (swapInterval != engine::Application::VSyncCount()) {
        swapInterval = engine::Application::VSyncCount();
        devices.window->SetSwapInterval(swapInterval);
      }
      window = devices.input->TakeWindowState();
    }
    float delta = std::chrono::duration<float>(start - previous).count();
    previous = start;
    const bool sheetFrame = windowed && o.sheetEvery > 0 && frame % o.sheetEvery == 0;
    const bool shotFrame = windowed && frame == frames && !o.screenshot.empty();
    // A picture asked for is drawn whatever the window's state.
    if (sheetFrame || shotFrame || engine::FramePacer::ShouldDraw(window)) {
      if (autoplay) {
        const int played = autoplay->levelsPlayed();
        autoplay->BeforeFrame();
        if (autoplay->levelsPlayed() != played && autoplay->lastOutcome()) {
          const auto& r = *autoplay->lastOutcome();
          std::printf("level %d: %s  coins %d  multiplier %d  time %.2f s\n", r.level, r.won ? "won " : "lost", r.coins,
                      r.multiplier, r.seconds);
          std::fflush(stdout);
        }
      }
      if (showScreen && halvick::MainMenuShown()) {
        engine::Log::Info("Showing the screen '" + o.show + "'");
        showScreen->open();
        showScreen = nullptr;
      }
      // At the fixed step every frame lasts the same game time, however long it took.
      if (eo.fixedStep) {
        engine.Step();
      } else {
        engine.Frame(delta);
      }
      const double workSeconds = std::chrono::duration<double>(Clock::now() - start).count();

      if (sheetFrame) {
        engine::Image picture;
        if (devices.renderer->ReadPixels(engine::Screen::width(), engine::Screen::height(), picture)) sheet.Add(picture);
      }
      if (shotFrame) {
        engine::Image picture;
        std::string error;
        const bool read = o.sheetEvery > 0
                              ? !sheet.empty() && (picture = sheet.Compose(), true)
                              : devices.renderer->ReadPixels(engine::Screen::width(), engine::Screen::height(), picture);
        if (!read || !engine::WritePng(picture, o.screenshot, &error)) {
          std::fprintf(stderr, "halvick: cannot write the screenshot: %s\n", error.empty() ? "no picture" : error.c_str());
          exitCode = 1;
        } else {
          engine::Log::Info("Screenshot written to " + o.screenshot);
        }
      }
      if (windowed) devices.window->Swap();
      if (++drawnFrames == 1) timings.Mark("first frame drawn");
      if (!menuTimed && halvick::MainMenuShown()) {
        timings.Mark("main menu shown, " + std::to_string(drawnFrames) + " frames drawn");
        menuTimed = true;
      }

      double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      figures.Add(seconds, workSeconds, render.backendSeconds(), render.drawCalls());
      if (drawnFrames == kBenchWarmupFrames) benchStart = ReadCpuClocks();
      if (drawnFrames > kBenchWarmupFrames) {
        benchSeconds += seconds;
        ++benchFrames;
      }
    }
    if (engine::Application::IsQuitRequested()) break;
    if (windowed) {
      const engine::PacingSettings pacing{engine::Application::VSyncCount(), engine::Application::TargetFrameRate(),
                                          eo.fixedStep};
      const double wait = pacer.WaitAfter(pacing, window, since(start), since(Clock::now()));
#ifdef __EMSCRIPTEN__
      (void)wait;
      WaitForTheBrowser();
#else
      if (window.paused || !window.visible) {
        engine::SdlInput::WaitForEvents(wait);  // woken by the resume, an exposure or the quit
      } else {
        engine::SleepPrecisely(wait);
      }
#endif
    }
  }
  if (o.fps) figures.Print(drawnFrames, since(Clock::now()));
  // Closing the window told the game already; any other end of the run tells it now.
  if (!windowed || !devices.input->quitRequested()) engine.SendApplicationQuit();
  // Stopped by a signal: saved and closed, and the caller still learns why.
  if (int signal = engine::QuitSignals::Received(); signal != 0) {
    engine::Log::Info("Quit on signal " + std::to_string(signal) + "; progress saved as on any quit");
    exitCode = 128 + signal;
  }
  if (!engine::Application::FailureReason().empty()) {
    std::fprintf(stderr, "halvick: the game cannot start: %s\n", engine::Application::FailureReason().c_str());
    exitCode = 1;
  } else if (!windowed && !o.screenshot.empty()) {
    std::fprintf(stderr, "halvick: no screenshot written: there is no window\n");
    exitCode = 1;
  }
  if (o.benchScene) {
    const CpuClocks now = ReadCpuClocks();
    PrintBenchFigures(o, benchFrames, benchSeconds, {now.mainThread - benchStart.mainThread, now.process - benchStart.process},
                      render);
  }
  if (hud) render.RemoveUiLayer(hud.get());
  render.SetBackend(nullptr);
  render.SetFont(nullptr);
  input.SetSource(nullptr);
  engine::StopPlatform();
  engine::QuitSignals::Remove();
  return exitCode;
}

}  // namespace halvick::app
