// On the web every sound is Ogg Vorbis, read with stb_vorbis.
#include "platform/audio/SoundFileReader.h"
#include "platform/web/VorbisFileReader.h"

namespace fw {

std::unique_ptr<SoundFileReader> SoundFileReader::Open(const std::filesystem::path& file, std::string& error) {
    return VorbisFileReader::Open(file, error);
}

}  // namespace fw
