#include "framework/Messages.h"

#include <cstring>

#include "platform/Translate.h"

namespace Framework {

bool PlayerReadsJapanese() { return Platform::CurrentLanguage() == Platform::Language::Japanese; }

namespace {

// A box's lines end with CR LF, as they always have.
std::string BoxLines(const char* text) {
    std::string lines;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\n') lines += '\r';
        lines += *p;
    }
    return lines;
}

}  // namespace

// The English texts are the catalog's originals; the Japanese catalog gives the game's own
// first texts for them.
std::string InitErrorText(InitFailure failure) {
    if (failure == InitFailure::Prepare) {
        return BoxLines(Tr("Tinselwick could not prepare to start (its settings and set-up).\n"
                           "Please report this as a bug, with the lines the game wrote on the terminal."));
    }
    return BoxLines(Tr("Tinselwick could not start: its window, drawing or controls could not be set up.\n"
                       "Start it from a graphical desktop session (without a display the window cannot be shown).\n"
                       "If the window or graphics failed, try Hardware=0 in the [Draw] section of Game.ini.\n"
                       "Run it from a terminal to read what exactly failed."));
}

std::string MissingFileText(const char* shownName, const char* triedPaths) {
    if (PlayerReadsJapanese()) {
        // The game's own Japanese text, as the rules give it.
        return std::string("以下のファイルを開けませんでした。\r\n-> ") + (shownName != nullptr ? shownName : "");
    }
    std::string text = Tr("A game data file is missing or damaged; the game looked for:");
    text += "\r\n";
    const char* line = triedPaths != nullptr ? triedPaths : "";
    while (*line != '\0') {
        const char* end = std::strchr(line, '\n');
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - line) : std::strlen(line);
        text += "-> ";
        text.append(line, length);
        text += "\r\n";
        line += length + (end != nullptr ? 1 : 0);
    }
    text += Tr("Reinstall the game, or start it with --data-dir naming the folder that holds its Resource data.");
    return text;
}

}  // namespace Framework
