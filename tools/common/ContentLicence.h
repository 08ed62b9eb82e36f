#pragma once
// The notice the content tools write into the files they make (a MIDI copyright event, a WAV
// INFO chunk): the game's content is CC-BY-4.0.
namespace ToolCommon {

inline constexpr const char* ContentCopyrightNotice =
    "Copyright The Tinselwick developers. SPDX-License-Identifier: CC-BY-4.0";

}  // namespace ToolCommon
