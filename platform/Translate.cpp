/*
 * Picks the language for the program's texts and looks up their translations. The choice and the
 * Japanese catalog sit in one shared state: the first lookup reads the environment unless a
 * language was set before, and opens the catalog if that language is Japanese. Every lookup falls
 * back to the English text it was given, so a missing translation still shows something readable.
 */
#include "platform/Translate.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/MessageCatalog.h"
#include "platform/TranslationCatalogs.h"

namespace Platform {
namespace {

// What one locale name ("ja_JP.UTF-8", "en", "C") says; Unknown for a language without a catalog.
enum class Reading { Japanese, English, Unknown };

// The name need not end at `length`, since it may be one entry inside a colon-separated list. A
// word matches only if the name stops there or a territory, charset or modifier follows: "ja_JP"
// is Japanese, "jam" is Unknown.
Reading ReadLocaleName(const char* name, std::size_t length) {
    const auto is = [&](const char* word) {
        const std::size_t n = std::strlen(word);
        return length >= n && std::strncmp(name, word, n) == 0 &&
               (length == n || name[n] == '_' || name[n] == '.' || name[n] == '@');
    };
    if (is("ja")) return Reading::Japanese;
    if (is("en") || is("C") || is("POSIX")) return Reading::English;
    return Reading::Unknown;
}

bool Set(const char* value) { return value != nullptr && value[0] != '\0'; }

struct State {
    bool chosen = false;
    Language language = Language::English;
    MessageCatalog japanese;
    bool japaneseOpened = false;
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

const MessageCatalog* CatalogFor(Language language) {
    State& state = TheState();
    if (language != Language::Japanese) return nullptr;
    if (!state.japaneseOpened) {
        // Marked before opening, so a catalog that fails to open is not tried again at each
        // lookup.
        state.japaneseOpened = true;
        state.japanese.Open(kJapaneseCatalog, kJapaneseCatalogSize);  // a damaged one stays empty: English
    }
    return &state.japanese;
}

Language LanguageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
    if (Set(language)) {
        const char* entry = language;
        while (*entry != '\0') {
            const char* end = std::strchr(entry, ':');
            const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - entry) : std::strlen(entry);
            const Reading reading = ReadLocaleName(entry, length);
            if (reading == Reading::Japanese) return Language::Japanese;
            if (reading == Reading::English) return Language::English;
            // Steps over the colon too: in "de:ja" the first entry has length 2, so the next
            // starts at offset 3. An empty entry reads as Unknown and is passed over.
            entry += length + (end != nullptr ? 1 : 0);
        }
        return Language::English;  // no entry has a catalog: the texts as written
    }
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (!Set(value)) continue;
        // The first variable that is set decides, even without a catalog for it: LC_ALL=de with
        // LANG=ja gives English, whereas LANGUAGE=de:ja goes on to Japanese.
        return ReadLocaleName(value, std::strlen(value)) == Reading::Japanese ? Language::Japanese : Language::English;
    }
    return Language::English;
}

void ChooseLanguageFromEnvironment() {
    UseLanguage(LanguageFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                        std::getenv("LANG")));
}

Language CurrentLanguage() {
    if (!TheState().chosen) ChooseLanguageFromEnvironment();
    return TheState().language;
}

void UseLanguage(Language language) {
    State& state = TheState();
    state.language = language;
    state.chosen = true;
}

bool NeedsJapaneseFont() { return CurrentLanguage() == Language::Japanese; }

std::string Printed(const char* format, ...) {
    char buffer[1024];
    std::va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0) return std::string();
    // The returned length leaves out the terminator, so 1023 characters still fit the buffer and
    // 1024 need the second pass.
    if (static_cast<std::size_t>(length) < sizeof buffer) return std::string(buffer, static_cast<std::size_t>(length));
    std::string text(static_cast<std::size_t>(length), '\0');
    // The first pass used up the argument list, so it has to be started again.
    va_start(args, format);
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return text;
}

const char* Tr(const char* english) {
    const MessageCatalog* catalog = CatalogFor(CurrentLanguage());
    if (catalog == nullptr || english == nullptr) return english;
    const char* translation = catalog->Find(english);
    return translation != nullptr ? translation : english;
}

}  // namespace Platform
