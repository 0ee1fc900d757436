#pragma once
// Writes a mono PCM buffer as WAV, MP3 (LAME) or OGG Vorbis, picked by the file's extension.
#include <filesystem>

#include "Synth.h"

namespace assetgen {

void writeWav(const std::filesystem::path& file, const Pcm& pcm);
void writeMp3(const std::filesystem::path& file, const Pcm& pcm, int kbps);
void writeOgg(const std::filesystem::path& file, const Pcm& pcm, float quality);

// Effects and notes at a modest rate, music at a higher one.
void writeSound(const std::filesystem::path& file, const Pcm& pcm, bool music);

}  // namespace assetgen
