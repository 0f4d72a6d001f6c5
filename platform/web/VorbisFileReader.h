#pragma once
// Ogg Vorbis files read with stb_vorbis: the web's sound file reader (the browser build has no
// libsndfile). Built natively too, so that a test can hold its samples against libsndfile's.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/SoundFileReader.h"

namespace fw {

class VorbisFileReader {
public:
    // Null with a reason in `error` when the file is missing or not Ogg Vorbis.
    static std::unique_ptr<SoundFileReader> Open(const std::filesystem::path& file, std::string& error);
};

}  // namespace fw
