#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Engine/GamesService.h"
#include "Engine/Log.h"

namespace driver {

class LocalGamesService;

// A games-service client that also runs between frames (to tell on the frame thread what its
// network thread did).
class FrameGamesService : public engine::GamesServiceClient {
  public:
    virtual void FrameDone() = 0;
};

// What an online client is made from: the local client it keeps up to date beside the service
// (the overlays and the records on this machine), the service's address, the data folder for
// its token and the reports still to send, and the game's recording so far.
struct OnlineGamesServiceSetup {
    const engine::Log& log;
    LocalGamesService& local;
    std::string url;
    std::filesystem::path folder;
    // Empty when the game is not being recorded.
    std::function<std::string()> recordingSoFar;
};

using OnlineGamesServiceFactory =
    std::function<std::unique_ptr<FrameGamesService>(OnlineGamesServiceSetup setup)>;

// The program that can speak to an online service says how; the headless driver and the page
// have none and stay local.
void SetOnlineGamesServiceFactory(OnlineGamesServiceFactory factory);
const OnlineGamesServiceFactory& OnlineGamesServiceFactoryInUse();

}  // namespace driver
