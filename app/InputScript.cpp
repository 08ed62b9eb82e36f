#include "app/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iterator>
#include <sstream>

#include "app/CommandLine.h"
#include "platform/FileBytes.h"

namespace App {
namespace {

// The words of a line without its '#' comment.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    std::string word;
    while (stream >> word) words.push_back(word);
    return words;
}

}  // namespace

bool InputScript::Parse(const std::string& text, std::string& error) {
    hasSeed = false;
    seed = 0;
    changes.clear();
    std::istringstream lines(text);
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        const std::vector<std::string> words = Words(line);
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (words.empty()) continue;

        if (words[0] == "seed") {
            std::uint64_t value = 0;
            if (words.size() != 2 || !ParseDecimal(words[1], UINT64_MAX, value)) {
                error = where + "expected 'seed N' with a non-negative whole number";
                return false;
            }
            hasSeed = true;
            seed = value;
            continue;
        }

        std::uint64_t frame = 0;
        std::uint32_t mask = 0;
        if (words.size() != 2 || !ParseDecimal(words[0], INT_MAX, frame)) {
            error = where + "expected 'FRAME MASK' (for example '120 0x10') or 'seed N'";
            return false;
        }
        if (!ParseHexMask(words[1], mask)) {
            error = where + "mask '" + words[1] + "' is not hexadecimal like 0x10";
            return false;
        }
        if (!changes.empty() && static_cast<int>(frame) <= changes.back().frame) {
            error = where + "frame " + words[0] + " does not come after frame " +
                    std::to_string(changes.back().frame);
            return false;
        }
        changes.push_back({static_cast<int>(frame), static_cast<int>(mask)});
    }
    return true;
}

bool InputScript::Load(const std::string& path, std::string& error) {
    std::string text;
    const Platform::FileRead result = Platform::ReadRegularFile(path.c_str(), text, Platform::kMaxInputScriptBytes);
    if (result != Platform::FileRead::Ok) {
        error = "cannot read input script '" + path + "': it " + Platform::DescribeFileRead(result);
        return false;
    }
    if (!Parse(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

int InputScript::MaskAt(int frame) const {
    // The last change at or before `frame`.
    auto after = std::upper_bound(changes.begin(), changes.end(), frame,
                                  [](int f, const MaskChange& change) { return f < change.frame; });
    if (after == changes.begin()) return 0;
    return std::prev(after)->mask;
}

InputRecorder::~InputRecorder() { Close(); }

bool InputRecorder::Open(const std::string& path, std::uint64_t seed, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        error = "cannot write recording '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::fprintf(file_, "# Tinselwick input recording: FRAME MASK, each mask held until the next line\n");
    std::fprintf(file_, "seed %llu\n", static_cast<unsigned long long>(seed));
    return true;
}

void InputRecorder::Record(int frame, int mask) {
    if (file_ == nullptr) return;
    if (anyRecorded_ && mask == lastMask_) return;
    std::fprintf(file_, "%d 0x%x\n", frame, static_cast<unsigned>(mask));
    anyRecorded_ = true;
    lastMask_ = mask;
}

bool InputRecorder::Close() {
    if (file_ == nullptr) return true;
    const bool ok = std::ferror(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok && closed;
}

}  // namespace App
