#pragma once
// Reading any file libsndfile knows (the speech synthesiser's WAV), and writing Ogg Vorbis with
// libvorbisenc, whose stream we control so that the output is byte-for-byte repeatable.

#include <string>

#include "Buffer.h"

namespace fw::audio {

// Throws std::runtime_error with the file name and libsndfile's reason on failure.
Buffer ReadAudio(const std::string& path);
// quality 0..1 (Vorbis q0..q10). Refuses a buffer with a sample outside [-1, 1], so a clip can never
// be written clipped.
void WriteOgg(const std::string& path, const Buffer& b, double quality);

}  // namespace fw::audio
