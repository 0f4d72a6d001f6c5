/*
 * Moves sound between files and Buffers of float samples. ReadAudio decodes a whole file in one
 * go. WriteOgg feeds the buffer to the Vorbis encoder in chunks, and the result passes from blocks
 * to packets to Ogg pages to the file. Failures surface as std::runtime_error.
 */
#include "AudioFile.h"

#include <sndfile.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <cstdint>
#include <stdexcept>

#include "Dsp.h"

namespace fw::audio {

Buffer ReadAudio(const std::string& path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    // With no handle to ask, libsndfile gives the reason for the last failed open through a null
    // one.
    if (!f) throw std::runtime_error("cannot read " + path + ": " + sf_strerror(nullptr));
    Buffer b(info.samplerate, info.channels, static_cast<std::size_t>(info.frames));
    sf_count_t got = sf_readf_float(f, b.samples.data(), info.frames);
    sf_close(f);
    // Keeps only what was decoded, should the file hold less than its header promises: 990 stereo
    // frames leave 1980 samples.
    b.samples.resize(static_cast<std::size_t>(got) * static_cast<std::size_t>(info.channels));
    return b;
}

void WriteOgg(const std::string& path, const Buffer& b, double quality) {
    // Checked before the file is opened, so a refused buffer leaves an existing file untouched. A
    // peak of exactly 1.0 passes.
    if (Peak(b) > 1.0f) throw std::runtime_error(path + ": would clip (peak above 0 dBFS)");
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot write " + path);
    // Once false it stays false and the later writes are skipped. Encoding still runs to the end
    // so that the cleanup happens, and the error is thrown last.
    bool ok = true;
    auto writePage = [&](const ogg_page& page) {
        ok = ok && std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), out) == static_cast<std::size_t>(page.header_len);
        ok = ok && std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), out) == static_cast<std::size_t>(page.body_len);
    };

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, b.channels, b.rate, static_cast<float>(quality)) != 0) {
        std::fclose(out);
        throw std::runtime_error(path + ": the encoder refuses this rate, channel count or quality");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "fw_audiogen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    // The stream's serial number comes from the file name, so that the same sound always gives the
    // same bytes and a regeneration shows no change where nothing changed.
    ogg_stream_state stream;
    std::uint32_t serial = 2166136261u;  // FNV-1a
    for (unsigned char c : std::filesystem::path(path).filename().string()) serial = (serial ^ c) * 16777619u;
    // The mask drops the top bit, so the serial is never negative as an int. Only the file name is
    // hashed, so the folder has no influence on the bytes.
    ogg_stream_init(&stream, static_cast<int>(serial & 0x7fffffffu));

    ogg_packet id, commentPacket, codebooks;
    // Vorbis wants these three headers first and in this order: identification, comment,
    // codebooks.
    vorbis_analysis_headerout(&dsp, &comment, &id, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing forces out even a part-filled page, so that the audio begins on a fresh page as the
    // format requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) writePage(page);

    // Takes out everything the encoder has ready. Pageout hands over only pages that are due, and
    // the rest waits in the stream for the next call or the final flush.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) writePage(page);
            }
        }
    };
    const std::size_t frames = b.Frames(), chunk = 4096;
    for (std::size_t at = 0; at < frames; at += chunk) {
        // The last chunk may be short: 10000 frames go in as 4096, 4096 and 1808.
        std::size_t n = std::min(chunk, frames - at);
        // The encoder wants one array per channel, so the samples are sorted by channel here.
        float** in = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i) {
            for (int ch = 0; ch < b.channels; ++ch) in[ch][i] = b.At(at + i, ch);
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);  // end of stream
    // Fetches the blocks the encoder held back until it knew the end. The flush below then writes
    // the last, part-filled page.
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) writePage(page);

    // Cleared in reverse order of setup; info goes last because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Closing writes out buffered data, so it can fail too. It stands first in the condition so
    // that the file is closed even after an earlier error.
    ok = (std::fclose(out) == 0) && ok;
    if (!ok) throw std::runtime_error("short write to " + path);
}

}  // namespace fw::audio
