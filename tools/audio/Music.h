#pragma once
// Renders the songs: every score in a folder, in its versions with and without bird song, plus the
// bird song heard on its own when the music is off.

#include <string>

#include "Buffer.h"
#include "Score.h"

namespace fw::audio {

constexpr int kMusicRate = 32000;
constexpr double kMusicLufs = -16.0;

// The mix of a score (stereo, kMusicRate): a seamless loop of exactly the song's length when it loops,
// else the song with its ring-out. Levelled to kMusicLufs.
Buffer RenderSong(const Score& score);
// Writes ASSETS/Music/<name>.ogg for every output of every *.score in scoreDir and birdSoundsOnly.
void GenerateMusic(const std::string& scoreDir, const std::string& assetDir);

}  // namespace fw::audio
