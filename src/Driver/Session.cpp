#include "Driver/Session.h"

#include <cstdint>
#include <ctime>
#include <utility>

#include "Driver/ScriptRecorder.h"

namespace driver {

namespace {

// Replaces the data folder's path in a log line, so runs in different (temporary) folders give
// the same transcript. Log lines quote paths ('...'); only a quoted path is the folder, so a short
// folder name such as "." or "e" leaves the rest of the line alone.
std::string WithoutFolder(std::string_view text, const std::string& folder) {
    static constexpr std::string_view kMark = "<data>";
    std::string out(text);
    if (folder.empty()) {
        return out;
    }
    for (auto at = out.find(folder); at != std::string::npos; at = out.find(folder, at + 1)) {
        const std::size_t end = at + folder.size();
        const bool quoted = at > 0 && out[at - 1] == '\'' && end < out.size() &&
                            (out[end] == '\'' || out[end] == '/');
        if (quoted) {
            out.replace(at, folder.size(), kMark);
        }
    }
    return out;
}

}  // namespace

// Game events ("STATE Playing", "SOUND ...") as transcript lines. Sounds are reported in the
// middle of a round, so the line is built in a buffer kept from one event to the next.
class Session::TranscriptTelemetry : public engine::Telemetry {
  public:
    explicit TranscriptTelemetry(const LineSink& output) : output_(output) {
        line_.reserve(kRoomForALine);
    }
    void Report(std::string_view kind, std::string_view detail) override {
        line_.clear();
        AppendOneLine(line_, kind);
        if (!detail.empty()) {
            line_ += ' ';
            AppendOneLine(line_, detail);
        }
        output_(line_);
    }

  private:
    static constexpr std::size_t kRoomForALine = 256;
    const LineSink& output_;
    std::string line_;
};

Session::Session(SessionOptions options, scene::GameHooks hooks, SessionServices services)
    : options_(std::move(options)), output_(std::move(services.output)), hooks_(std::move(hooks)) {
    log_.SetSink([this, folder = options_.dataFolder.string()](engine::LogLevel level,
                                                               std::string_view text) {
        output_(std::string("LOG ") + engine::LogLevelName(level) + ' ' +
                OneLine(WithoutFolder(text, folder)));
    });
    store_ = std::make_unique<engine::KeyValueStore>(log_, options_.dataFolder);
    resources_ = std::make_unique<engine::Resources>(log_, ARMWRESTLE_ASSET_DIR);
    gamesService_ = std::make_unique<LocalGamesService>(
        log_, options_.dataFolder, options_.gamesServiceSignsIn,
        [] { return static_cast<std::int64_t>(std::time(nullptr)); });
    if (!options_.gamesServiceUrl.empty()) {
        if (const auto& factory = OnlineGamesServiceFactoryInUse()) {
            online_ = factory(OnlineGamesServiceSetup{
                log_, *gamesService_, options_.gamesServiceUrl, options_.dataFolder,
                [this] { return recorder_ != nullptr ? recorder_->TextSoFar() : std::string(); }});
        } else {
            log_.Warning("GamesService: this program has no online client; the local one is used");
        }
    }
    telemetry_ = std::make_unique<TranscriptTelemetry>(output_);
    engine::GamesServiceClient* client =
        online_ != nullptr ? static_cast<engine::GamesServiceClient*>(online_.get())
                           : gamesService_.get();
    world_ = std::make_unique<engine::World>(
        engine::WorldServices{log_, *store_, *resources_, services.application, services.textLayout,
                              telemetry_.get(), client},
        options_.seed);
    world_->screen.width = options_.screenWidth;
    world_->screen.height = options_.screenHeight;
    world_->input.SetTouchSupported(options_.input == InputKind::Touch);
    index_ = hooks_.build(*world_, scene::BuildOptions{options_.developerMode});
    gamesService_->ShowOn(index_.serviceScreens);
    world_->Begin();
}

// The world goes first: its components still reach the services while they are torn down.
Session::~Session() {
    gamesService_->ShowOn(nullptr);
    world_.reset();
    online_.reset();
}

void Session::RunFrame() {
    RunFrame(options_.frameSeconds);
}

void Session::RunFrame(float seconds) {
    // The start-up frame is every run's own (of the configured length, before any command), so a
    // replay runs it without being told.
    if (recorder_ != nullptr && world_->time.frameCount > 0) {
        recorder_->Frame(seconds);
    }
    world_->Step(seconds);
    gamesService_->FrameDone();
    if (online_ != nullptr) {
        online_->FrameDone();
    }
}

void Session::PushInput(const engine::InputEvent& event) {
    if (recorder_ != nullptr) {
        recorder_->Event(event);
    }
    world_->input.Push(event);
}

void Session::SetApplicationFocus(bool hasFocus) {
    if (recorder_ != nullptr) {
        recorder_->Focus(hasFocus);
    }
    world_->SetApplicationFocus(hasFocus);
}

void Session::SetApplicationPause(bool paused) {
    if (recorder_ != nullptr) {
        recorder_->Pause(paused);
    }
    world_->SetApplicationPause(paused);
}

void Session::SetTouchSupported(bool supported) {
    // The window says so at every finger; only a change is news.
    if (world_->input.touchSupported() == supported) {
        return;
    }
    if (recorder_ != nullptr) {
        recorder_->TouchScreen(supported);
    }
    world_->input.SetTouchSupported(supported);
}

void Session::SetScreenSize(int width, int height) {
    if (world_->screen.width == width && world_->screen.height == height) {
        return;
    }
    if (recorder_ != nullptr) {
        recorder_->Screen(width, height);
    }
    world_->screen.width = width;
    world_->screen.height = height;
}

}  // namespace driver
