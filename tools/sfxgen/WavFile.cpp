/*
 * Builds a complete WAV file in memory and writes byte blocks to disk. WavBytes works out the
 * chunk sizes first, because each size stands ahead of its data, then appends the chunks in order
 * through small helpers that put the lowest byte first, as RIFF requires.
 */
#include "WavFile.h"

#include <fstream>

#include "common/ContentLicence.h"

namespace SfxGen {

namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    // The licence of the sound rides along in a LIST/INFO chunk after the samples: ICOP, the
    // copyright text, zero-terminated and padded to an even length.
    std::string copyright = ToolCommon::ContentCopyrightNotice;
    copyright.push_back('\0');
    if (copyright.size() % 2 != 0) copyright.push_back('\0');
    // Counts the "INFO" tag (4), the ICOP tag and size (8) and the padded text. A text of 10
    // characters becomes 12 bytes, so this is 24.
    const auto listBytes = static_cast<std::uint32_t>(4 + 8 + copyright.size());
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes + 8 + listBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes in all. It must change along
    // with any chunk that is added or removed.
    Put32(out, 36 + dataBytes + 8 + listBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);  // bytes per second
    Put16(out, 2);   // bytes per sample frame
    Put16(out, 16);  // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    PutTag(out, "LIST");
    Put32(out, listBytes);
    PutTag(out, "INFO");
    PutTag(out, "ICOP");
    Put32(out, static_cast<std::uint32_t>(copyright.size()));
    out.insert(out.end(), copyright.begin(), copyright.end());
    return out;
}

// Replaces an existing file. The folder must already exist, as opening a stream does not create
// one.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace SfxGen
