// libFuzzer harness for input scripts (--input, best-run.txt): any bytes are read or refused
// with a message naming the line; frames read are in order and within range, and a message
// never carries a control character or other raw byte of the file to the terminal.
#include <cstdint>
#include <string>

#include "FuzzScratch.h"
#include "app/CommandLine.cpp"
#include "app/InputScript.cpp"
#include "app/UsageTable.cpp"
#include "framework/InputSource.cpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using FuzzSupport::Check;
    const std::string text(reinterpret_cast<const char*>(data), size);

    App::InputScript script;
    std::string error;
    if (script.Parse(text, error)) {
        for (std::size_t i = 0; i < script.changes.size(); ++i) {
            Check(script.changes[i].frame >= 0, "frames are not negative");
            Check(i == 0 || script.changes[i].frame > script.changes[i - 1].frame, "frames increase");
            Check(script.MaskAt(script.changes[i].frame) == script.changes[i].mask, "a change holds from its frame");
        }
        Check(!script.hasGame || script.randomAt.empty(), "a script holding one game sets no random frames");
        Check(script.version >= 1 && script.version <= App::CurrentScriptVersion, "a version read is one this game knows");
        Check(!script.hasEnd || script.endFrame >= 0, "an end is at a frame");
        Check(script.changes.empty() || script.LastFrame() >= script.changes.back().frame, "the last frame is the last");
        for (std::size_t i = 1; i < script.randomAt.size(); ++i) {
            Check(script.randomAt[i].frame > script.randomAt[i - 1].frame, "random frames increase");
        }
    } else {
        Check(error.rfind("line ", 0) == 0, "a refusal names its line");
        for (const char c : error) {
            const unsigned char byte = static_cast<unsigned char>(c);
            Check(byte >= 0x20 && byte < 0x7F, "a message shows only printable characters");
        }
    }
    return 0;
}
