#pragma once

#include <string>
#include <string_view>

namespace engine {

// The name of a picture, sound clip or font. Names are interned once, so handing one around,
// comparing it or switching a picture in an animation never touches the heap.
class AssetName {
  public:
    AssetName() = default;
    static AssetName Of(std::string_view name);

    const std::string& str() const;
    bool empty() const { return name_ == nullptr; }
    friend bool operator==(AssetName a, AssetName b) { return a.name_ == b.name_; }

  private:
    explicit AssetName(const std::string* name) : name_(name) {}
    const std::string* name_ = nullptr;
};

// A sound clip: its asset name and its length in seconds (the headless model needs the length to
// know when a voice ends without decoding the file).
struct AudioClip {
    AssetName name;
    float length = 0;
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace engine
