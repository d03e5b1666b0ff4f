/*
 * Makes tokens and player names from the system's random bytes and hashes text with OpenSSL,
 * giving tokens and hashes as lowercase hex. Failures of either source throw, so no caller gets a
 * weak or empty value.
 */
#include "Service/Secrets.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace service {

namespace {

constexpr std::array<std::string_view, 24> kNicknames = {
    "Iron Elbow",     "Barrel Fist", "Tankard Tom", "Oak Arm",      "Mead Bear",    "Stool Breaker",
    "Copper Knuckle", "Ale Hammer",  "Bench Bull",  "Flagon Fox",   "Granite Grip", "Hearth Hog",
    "Keg Crusher",    "Lantern Jaw", "Mug Mauler",  "Pint Pounder", "Rafter Rat",   "Stout Stag",
    "Tavern Titan",   "Wrist Wolf",  "Cellar Ox",   "Brass Badger", "Cider Boar",   "Thumb Thunder",
};

// The system may give fewer bytes than asked, so the loop goes on until the buffer is full.
void RandomBytes(void* into, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(into);
    while (size > 0) {
        const ssize_t got = ::getrandom(bytes, size, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            throw std::runtime_error("the system gives no random bytes");
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
}

// Two digits a byte, high half first: 0x3f becomes "3f".
std::string Hex(const unsigned char* bytes, std::size_t size) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

}  // namespace

std::string NewToken() {
    std::array<unsigned char, 32> bytes{};
    RandomBytes(bytes.data(), bytes.size());
    return Hex(bytes.data(), bytes.size());
}

std::string Sha256Hex(std::string_view data) {
    // The buffer has room for OpenSSL's longest digest; `size` receives the 32 bytes that SHA-256
    // fills.
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return Hex(digest.data(), size);
}

std::string TavernName() {
    std::uint32_t draw[2] = {};
    RandomBytes(draw, sizeof draw);
    // The number lies between 1000 and 9999: a draw of 12345 leaves 3345 and gives 4345. Two
    // players may get the same name.
    return std::string(kNicknames[draw[0] % kNicknames.size()]) + " " +
           std::to_string(draw[1] % 9000 + 1000);
}

}  // namespace service
