#pragma once
// The controller mappings of a mapping file (gamecontrollerdb.txt, SDL_GAMECONTROLLERCONFIG_FILE),
// chosen before they are handed over one by one: SDL looks for each new mapping's GUID through
// every mapping it already has, so a file of tens of thousands of lines took seconds to start.
// Here each GUID is kept once (its last line wins, as it would in SDL) and their number is capped.
#include <cstddef>
#include <string>
#include <vector>

namespace Platform {

// Far more than any real file: SDL's own list and the community's database hold a few thousand
// mappings for every system together.
inline constexpr std::size_t kMaxControllerMappings = 4096;
// A mapping file is read whole; larger ones are refused.
inline constexpr std::size_t kMaxMappingFileBytes = 16u * 1024 * 1024;

struct ControllerMappings {
    std::vector<std::string> lines;  // one per GUID, in the order their GUIDs first appear
    std::size_t leftOut = 0;         // GUIDs past kMaxControllerMappings, not used
};

// The lines of `text` for `platform` (a line's "platform:NAME," field, compared without case, as
// SDL reads a mapping file: lines for other systems or without the field are passed over, as
// are comments and blank lines). Each line is "GUID,name,mapping...,".
ControllerMappings ChooseControllerMappings(const std::string& text, const std::string& platform);

}  // namespace Platform
