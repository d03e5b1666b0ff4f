/*
 * Holds the one factory shared by the whole program, empty until set; the function-local static is
 * built on first use.
 */
#include "Driver/OnlineGamesServiceHook.h"

#include <utility>

namespace driver {
namespace {

OnlineGamesServiceFactory& Factory() {
    static OnlineGamesServiceFactory factory;
    return factory;
}

}  // namespace

void SetOnlineGamesServiceFactory(OnlineGamesServiceFactory factory) {
    Factory() = std::move(factory);
}

const OnlineGamesServiceFactory& OnlineGamesServiceFactoryInUse() {
    return Factory();
}

}  // namespace driver
