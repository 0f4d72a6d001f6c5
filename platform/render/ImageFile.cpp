#include "platform/render/ImageFile.h"

#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace fw {

bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        Log::Error("Screenshot: no picture to write to \"" + file.string() + "\"");
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("Screenshot: cannot write \"" + file.string() + "\"");
        return false;
    }
    return true;
}

bool ReadPng(const std::filesystem::path& file, std::vector<uint8_t>& rgba, int& width, int& height) {
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) {
        Log::Error("Image: cannot read \"" + file.string() + "\"");
        return false;
    }
    rgba.assign(data, data + size_t(width) * size_t(height) * 4);
    stbi_image_free(data);
    return true;
}

TexturePtr LoadTexture(const std::filesystem::path& file) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPng(file, rgba, w, h)) return nullptr;
    auto t = std::make_shared<Texture>(w, h);
    t->name = file.stem().string();
    // Textures keep their rows from the bottom up.
    for (int y = 0; y < h; ++y) {
        std::memcpy(&t->pixels()[size_t(h - 1 - y) * size_t(w) * 4], &rgba[size_t(y) * size_t(w) * 4], size_t(w) * 4);
    }
    t->Apply();
    return t;
}

TexturePtr LoadTextureResource(Resources& resources, std::string_view path) {
    std::string name(path);
    auto file = resources.Locate(name);
    if (!file && !name.ends_with(".png")) file = resources.Locate(name + ".png");
    TexturePtr texture = file ? LoadTexture(*file) : nullptr;
    if (!texture) {
        if (!file) resources.ReportMissing(path);
        texture = std::make_shared<Texture>(1, 1);  // white
    }
    texture->name = name;
    return texture;
}

}  // namespace fw
