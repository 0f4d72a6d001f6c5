/*
 * Moves pictures between image files and RGBA memory, and builds textures from them. Writing
 * encodes the whole PNG into a string and then hands it to a checked file write. Reading decodes
 * to four channels from the top down; the texture loader flips those rows, and the resource loader
 * puts path lookup and a one-pixel fallback around it.
 */
#include "platform/render/ImageFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace fw {

namespace {

// The encoder's output callback: context is the string that collects the bytes, and appending lets
// the picture arrive in several pieces.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), size_t(size));
}

// Writes every byte and closes; the reason for the first failure, or empty.
std::string WriteWholeFile(const std::filesystem::path& file, std::string_view bytes) {
    // An existing file is emptied here, so a write that fails later leaves it incomplete.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::string reason;
    while (!bytes.empty() && reason.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // Interrupted by a signal before anything was written: the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            reason = n < 0 ? std::strerror(errno) : "nothing was written";
        } else {
            // One call may take only part: if 8000 of 10000 bytes went out, the next round offers
            // the last 2000.
            bytes.remove_prefix(size_t(n));
        }
    }
    // The descriptor is closed even after a failed write, but the earlier reason is kept because
    // it came first.
    if (::close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
    return reason;
}

}  // namespace

bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width, int height) {
    // Widened before multiplying so that a large picture cannot overflow int. 1920 by 1080 needs
    // 8294400 bytes; a longer buffer is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        Log::Error("Screenshot: no picture to write to \"" + file.string() + "\"");
        return false;
    }
    // Encoded in memory first, so that every step of the write can be checked, the close included.
    std::string png;
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4)) {
        Log::Error("Screenshot: cannot encode the picture for \"" + file.string() + "\"");
        return false;
    }
    if (std::string reason = WriteWholeFile(file, png); !reason.empty()) {
        Log::Error("Screenshot: cannot write \"" + file.string() + "\": " + reason);
        return false;
    }
    return true;
}

bool ReadPng(const std::filesystem::path& file, std::vector<uint8_t>& rgba, int& width, int& height) {
    int channels = 0;
    // The last argument asks for four channels whatever the file holds; channels receives the
    // file's own count and is not used.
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
        // With h 4, file row 0 goes to texture row 3 and row 3 to row 0.
        std::memcpy(&t->pixels()[size_t(h - 1 - y) * size_t(w) * 4], &rgba[size_t(y) * size_t(w) * 4], size_t(w) * 4);
    }
    t->dropPixelsOnceUploaded = true;
    t->Apply();
    return t;
}

TexturePtr LoadTextureResource(Resources& resources, std::string_view path) {
    std::string name(path);
    auto file = resources.Locate(name);
    // The path is tried as given first, so the suffix is added only when that finds nothing and it
    // is not there already.
    if (!file && !name.ends_with(".png")) file = resources.Locate(name + ".png");
    TexturePtr texture = file ? LoadTexture(*file) : nullptr;
    if (!texture) {
        // A file that was found but could not be read has already been logged by ReadPng.
        if (!file) resources.ReportMissing(path);
        texture = std::make_shared<Texture>(1, 1);  // white
    }
    texture->name = name;
    return texture;
}

}  // namespace fw
