/*
 * Builds the whole text of each failure box. Every call looks at the environment again to choose
 * the language, so nothing is cached between calls. The Japanese texts are short, while the
 * English ones add what the player can try next.
 */
#include "framework/Messages.h"

#include <cstdlib>
#include <cstring>

namespace Framework {

bool PlayerReadsJapanese() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset and the next is tried; the first one with text decides
        // alone, so LC_ALL=C gives English even with LANG=ja_JP.
        if (value == nullptr || value[0] == '\0') continue;
        // The character after "ja" must end the language code: "ja_JP" and "ja.UTF-8" pass, a
        // longer word such as "jam" does not.
        return std::strncmp(value, "ja", 2) == 0 && (value[2] == '\0' || value[2] == '_' || value[2] == '.' ||
                                                     value[2] == '@');
    }
    return false;
}

std::string InitErrorText(InitFailure failure) {
    const bool japanese = PlayerReadsJapanese();
    if (failure == InitFailure::Prepare) {
        if (japanese) return "フレームワークの初期化に失敗しました(PreInitLibrary)";
        return "Tinselwick could not prepare to start (its settings and set-up).\r\n"
               "Please report this as a bug, with the lines the game wrote on the terminal.";
    }
    if (japanese) return "DirectXの初期化に失敗しました";
    return "Tinselwick could not start: its window, drawing, sound or controls could not be set up.\r\n"
           "Start it from a graphical desktop session (without a display the window cannot be shown).\r\n"
           "If the window or graphics failed, try Hardware=0 in the [Draw] section of Game.ini.\r\n"
           "Run it from a terminal to read what exactly failed.";
}

std::string MissingFileText(const char* shownName, const char* triedPaths) {
    if (PlayerReadsJapanese()) {
        return std::string("以下のファイルを開けませんでした。\r\n-> ") + (shownName != nullptr ? shownName : "");
    }
    std::string text = "A game data file is missing or damaged; the game looked for:\r\n";
    const char* line = triedPaths != nullptr ? triedPaths : "";
    // "a\nb" becomes two arrow lines; a newline at the very end adds no third.
    while (*line != '\0') {
        const char* end = std::strchr(line, '\n');
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - line) : std::strlen(line);
        text += "-> ";
        text.append(line, length);
        text += "\r\n";
        // Steps over the newline only when there was one, since going past the terminator would
        // read outside the string.
        line += length + (end != nullptr ? 1 : 0);
    }
    text += "Reinstall the game, or start it with --data-dir naming the folder that holds its Resource data.";
    return text;
}

}  // namespace Framework
