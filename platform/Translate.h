#pragma once
// The player's language for every text the game adds (menus, options, help lines, messages on
// stderr, --help). A text is written in English in the code and marked for translation by
// wrapping it in Tr("..."): the catalogs made from po/ (compiled into the program when it is
// built, the same for the desktop and the page) give its translation, and a text without one
// shows in English. The texts the game's rules fix ("PLAY", "EXIT", "Dedur Oreruz!", the
// results lines, the box captions) are not marked and stay as they are in every language.
// Lookups allocate nothing and may run every frame.
#include <string>

namespace Platform {

enum class Language {
    English,
    Japanese,
};

// The language the environment asks for, as gettext reads it: LANGUAGE (a colon-separated
// list, its first entry the game has a catalog for, English included) when it is set and not
// empty, otherwise the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty.
// "ja" (with or without a territory, charset or modifier) is Japanese; C, POSIX and anything
// else is English. Null pointers read as unset.
Language LanguageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages, const char* lang);

// The language in use: chosen from the process's environment on first use, or as set.
Language CurrentLanguage();
void ChooseLanguageFromEnvironment();  // reads the variables again
void UseLanguage(Language language);  // tests, and English when no font has the glyphs
bool NeedsJapaneseFont();              // the language's texts need a font with Japanese glyphs

// Marks a text for translation where it cannot be looked up yet (a constant table): the text
// itself, looked up with Tr where it is shown.
constexpr const char* TrLater(const char* english) __attribute__((format_arg(1)));
constexpr const char* TrLater(const char* english) { return english; }

class MessageCatalog;
// The catalog of a language (null for English, whose texts are the originals).
const MessageCatalog* CatalogFor(Language language);

// The translation of `english` into the current language, or `english` itself.
const char* Tr(const char* english) __attribute__((format_arg(1)));

// printf into a string, for messages whose parts a translation may reorder:
// Printed(Tr("cannot read '%s': it %s"), path, why).
std::string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace Platform

using Platform::Tr;
using Platform::TrLater;
using Platform::Printed;
