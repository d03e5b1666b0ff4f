#pragma once

// The web pages that the lobby opens, settings of the build (CMake cache variables of the same
// names, with the game's own pages as defaults).
namespace StorePages {

// The game's page in the app store of the platform: the iOS one on iOS, the Android one on
// Android and everywhere else.
inline constexpr const char* GameAndroid = ARMWRESTLE_STORE_PAGE_ANDROID;
inline constexpr const char* GameIos = ARMWRESTLE_STORE_PAGE_IOS;
// The maker's developer listing in the Android store, the same on every platform.
inline constexpr const char* MakerAndroid = ARMWRESTLE_MAKER_PAGE;

}  // namespace StorePages
