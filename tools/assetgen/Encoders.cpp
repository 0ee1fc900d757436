/*
 * Converts samples for each format, runs the codec and writes the bytes, with writeSound choosing
 * the encoder and its rate. WAV and MP3 go through 16-bit integers, while Vorbis takes the float
 * samples directly. MP3 and Vorbis are fed in chunks and then drained, since both hold samples
 * back until told that the input has ended. Failures to open a file or set up an encoder are
 * thrown as runtime errors.
 */
#include "Encoders.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace assetgen {
namespace {

// Lets unique_ptr close the file on every way out of a writer, exceptions included.
struct FileCloser {
    void operator()(FILE* f) const { if (f) std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File openForWrite(const std::filesystem::path& file, const char* mode = "wb") {
    File f(std::fopen(file.c_str(), mode));
    if (!f) throw std::runtime_error("cannot write " + file.string());
    return f;
}

// Clamping before scaling makes a loud sample saturate instead of wrapping round: 1.2 becomes
// 32767 and -1.0 becomes -32767.
std::vector<int16_t> toInt16(const Pcm& pcm) {
    std::vector<int16_t> out(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        double s = std::clamp(double(pcm.samples[i]), -1.0, 1.0);
        out[i] = int16_t(std::lround(s * 32767));
    }
    return out;
}

// Writes the low byte first whatever the host's byte order, as RIFF fields require. put16 does the
// same for two bytes.
void put32(FILE* f, uint32_t v) {
    uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

void put16(FILE* f, uint16_t v) {
    uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

}  // namespace

void writeWav(const std::filesystem::path& file, const Pcm& pcm) {
    std::vector<int16_t> data = toInt16(pcm);
    File f = openForWrite(file);
    uint32_t bytes = uint32_t(data.size() * 2);
    std::fwrite("RIFF", 1, 4, f.get());
    // The RIFF size leaves out its own first 8 bytes, so it is the 44-byte header less 8, plus the
    // data. For 1000 samples, bytes is 2000 and this field is 2036.
    put32(f.get(), 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f.get());
    put32(f.get(), 16);
    put16(f.get(), 1);  // PCM
    put16(f.get(), 1);  // mono
    put32(f.get(), kSampleRate);
    // Byte rate, then bytes per frame, then bits per sample. All three follow from mono 16-bit
    // sound and must change together.
    put32(f.get(), kSampleRate * 2);
    put16(f.get(), 2);
    put16(f.get(), 16);
    std::fwrite("data", 1, 4, f.get());
    put32(f.get(), bytes);
    for (int16_t s : data) put16(f.get(), uint16_t(s));
}

void writeMp3(const std::filesystem::path& file, const Pcm& pcm, int kbps) {
    std::vector<int16_t> data = toInt16(pcm);
    lame_t lame = lame_init();
    if (!lame) throw std::runtime_error("lame_init failed");
    // Closes the encoder on the throwing paths below as well as at the normal end.
    std::unique_ptr<lame_global_flags, int (*)(lame_t)> guard(lame, lame_close);
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, kSampleRate);
    // Setting the output rate too keeps LAME from choosing a lower one to suit the bitrate.
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 1);  // the Info frame carries the encoder delay for gapless loops
    id3tag_init(lame);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) throw std::runtime_error("lame_init_params failed");

    // Opened for reading as well, because the tag call at the end goes back into the written file.
    File f = openForWrite(file, "w+b");
    // LAME's worst case is 1.25 bytes per sample plus 7200, here 17440 bytes. This must grow if
    // the chunk does.
    std::vector<unsigned char> out(size_t(1.25 * 8192 + 7200));
    const size_t chunk = 8192;
    for (size_t at = 0; at < data.size(); at += chunk) {
        int n = int(std::min(chunk, data.size() - at));
        int got = lame_encode_buffer(lame, data.data() + at, nullptr, n, out.data(), int(out.size()));
        if (got < 0) throw std::runtime_error("lame_encode_buffer failed");
        std::fwrite(out.data(), 1, size_t(got), f.get());
    }
    int got = lame_encode_flush(lame, out.data(), int(out.size()));
    if (got > 0) std::fwrite(out.data(), 1, size_t(got), f.get());
    // Has to follow the flush: only then are the totals known that fill in the frame reserved at
    // the start.
    lame_mp3_tags_fid(lame, f.get());
}

void writeOgg(const std::filesystem::path& file, const Pcm& pcm, float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kSampleRate, quality) != 0) {
        // The cleanup at the end is not reached from here, so the info is cleared before throwing.
        vorbis_info_clear(&vi);
        throw std::runtime_error("vorbis_encode_init_vbr failed");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x54524B31);  // a fixed serial keeps the file the same on every build

    File f = openForWrite(file);
    auto writePage = [&](const ogg_page& og) {
        std::fwrite(og.header, 1, size_t(og.header_len), f.get());
        std::fwrite(og.body, 1, size_t(og.body_len), f.get());
    };
    // Vorbis needs these three packets first and in this order. The flush after them ends their
    // page early, so audio begins on a fresh one.
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) writePage(og);

    const size_t chunk = 4096;
    size_t at = 0;
    bool eos = false;
    while (!eos) {
        size_t n = std::min(chunk, pcm.size() - at);
        // Writing zero samples tells Vorbis that the input has ended, which lets it mark the last
        // packet. An empty buffer comes here on the first turn.
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i) buffer[0][i] = pcm.samples[at + i];
            vorbis_analysis_wrote(&vd, int(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                // Gives out pages only as they fill up, or when the last packet has gone in.
                while (ogg_stream_pageout(&os, &og)) {
                    writePage(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // If the end of input brought no closing page, what is left is written and the loop stops
        // here instead of turning forever.
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &og)) writePage(og);
            eos = true;
        }
    }
    // Cleared in reverse order of setup, since the block depends on the dsp state and that on the
    // info.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
}

// The extension must match exactly, in lower case. Anything else throws before a file is opened.
void writeSound(const std::filesystem::path& file, const Pcm& pcm, bool music) {
    std::string ext = file.extension().string();
    if (ext == ".wav") writeWav(file, pcm);
    else if (ext == ".mp3") writeMp3(file, pcm, music ? 128 : 96);
    else if (ext == ".ogg") writeOgg(file, pcm, music ? 0.5f : 0.4f);
    else throw std::runtime_error("no encoder for " + file.string());
}

}  // namespace assetgen
