#pragma once
// What the picture tests look at: whether a picture in assets/ is the one the painter draws now,
// byte for byte, and whether a pixel is in a given colour.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/ImageFile.h"
#include "tools/art/Pictures.h"

namespace fw::art {

// The stored picture, empty when it cannot be read.
inline Picture Stored(const std::string& relative) {
    Picture p;
    if (!ReadPng(std::filesystem::path(FW_ASSETS_DIR) / relative, p.rgba, p.width, p.height)) return {};
    return p;
}

inline ::testing::AssertionResult IsStoredAs(const Picture& painted, const std::string& relative, const char* group) {
    const Picture stored = Stored(relative);
    if (stored.rgba.empty()) return ::testing::AssertionFailure() << relative << " cannot be read";
    if (stored.width != painted.width || stored.height != painted.height) {
        return ::testing::AssertionFailure() << relative << " is " << stored.width << "x" << stored.height << ", the painter draws "
                                             << painted.width << "x" << painted.height;
    }
    size_t differ = 0;
    for (size_t i = 0; i < stored.rgba.size(); ++i) differ += stored.rgba[i] != painted.rgba[i];
    if (differ > 0) {
        return ::testing::AssertionFailure() << relative << ": " << differ << " bytes differ from what the painter draws; run "
                                             << "build/debug/fw_paint assets " << group;
    }
    return ::testing::AssertionSuccess();
}

// The pixel's colour is within `tolerance` levels of c on each channel.
inline bool Near(const uint8_t* px, const Color& c, int tolerance) {
    return std::abs(int(px[0]) - int(std::lround(c.r * 255))) <= tolerance && std::abs(int(px[1]) - int(std::lround(c.g * 255))) <= tolerance &&
           std::abs(int(px[2]) - int(std::lround(c.b * 255))) <= tolerance;
}

inline const uint8_t* PixelAt(const Picture& p, Vector2 at) { return &p.rgba[(size_t(at.y) * size_t(p.width) + size_t(at.x)) * 4]; }

}  // namespace fw::art
