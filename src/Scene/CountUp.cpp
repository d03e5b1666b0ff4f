/*
 * Counts a number label up by rewriting its text each frame. Begin reads the target from the
 * label, and Write records the label's revision after each write. Update and OnDisable compare
 * that revision to tell their own words from new ones, which are counted to or left as they stand.
 */
#include "Scene/CountUp.h"

#include <charconv>
#include <string>
#include <system_error>

#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Engine/World.h"

namespace scene {

void CountUp::Awake() {
    text_ = gameObject().GetComponent<engine::Text>();
}

void CountUp::OnEnable() {
    Begin();
}

void CountUp::Begin() {
    counting_ = false;
    if (text_ == nullptr) {
        return;
    }
    const std::string& words = text_->text();
    const char* last = words.data() + words.size();
    std::int64_t value = 0;
    const std::from_chars_result read = std::from_chars(words.data(), last, value);
    // Empty, overflowing or partly numeric words such as "12/20" fail here and stay untouched.
    if (read.ec != std::errc{} || read.ptr != last || value <= 0) {
        return;
    }
    target_ = value;
    elapsed_ = 0;
    counting_ = true;
    Write(0);
}

void CountUp::Update() {
    if (!counting_) {
        return;
    }
    if (text_->revision() != written_) {
        Begin();  // the game wrote a new number: count to that one
        return;
    }
    elapsed_ += world().time.deltaTime;
    // Finishing here also keeps a zero `seconds` out of the division below.
    if (elapsed_ >= seconds) {
        Write(target_);
        counting_ = false;
        return;
    }
    // Halfway to 100, rest is 0.5 and the label shows 75.
    const double rest = 1.0 - static_cast<double>(elapsed_ / seconds);
    Write(static_cast<std::int64_t>(static_cast<double>(target_) * (1.0 - rest * rest)));
}

void CountUp::OnDisable() {
    if (counting_ && text_->revision() == written_) {
        Write(target_);
    }
    counting_ = false;
}

void CountUp::Write(std::int64_t value) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text_->SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    written_ = text_->revision();
}

}  // namespace scene
