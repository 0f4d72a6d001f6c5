#pragma once
// PNG files: screenshots out, pictures in.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"

namespace fw {

// RGBA rows from the top down. False (with one error line naming the reason) when any step of the
// write fails, the close included.
bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width, int height);
// RGBA rows from the top down; false (with one error line) when unreadable.
bool ReadPng(const std::filesystem::path& file, std::vector<uint8_t>& rgba, int& width, int& height);
// A texture from an image file, or null (with one error line).
TexturePtr LoadTexture(const std::filesystem::path& file);

class Resources;
// A picture by resource path ("Menus/Textures/Parchment", with or without ".png"). A missing or
// unreadable one is reported once and reads as a single white pixel, so drawing goes on.
TexturePtr LoadTextureResource(Resources& resources, std::string_view path);

}  // namespace fw
