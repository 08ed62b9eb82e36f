#pragma once
// Sets the locale variables that choose the language of the game's messages for one test and
// puts the old values back afterwards. A null value unsets the variable. The game's language is
// chosen again from the variables each time (platform/Translate.h).
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Translate.h"

namespace TestSupport {

class LocaleScope {
public:
    LocaleScope(const char* lcAll, const char* lcMessages, const char* lang, const char* language = nullptr) {
        Set("LANGUAGE", language);
        Set("LC_ALL", lcAll);
        Set("LC_MESSAGES", lcMessages);
        Set("LANG", lang);
        Platform::ChooseLanguageFromEnvironment();
    }
    // The common case: one locale through LC_ALL, the others unset.
    explicit LocaleScope(const char* lcAll) : LocaleScope(lcAll, nullptr, nullptr) {}
    ~LocaleScope() {
        for (int i = 0; i < count_; ++i) {
            if (saved_[i].value) {
                setenv(saved_[i].name, saved_[i].value->c_str(), 1);
            } else {
                unsetenv(saved_[i].name);
            }
        }
        Platform::ChooseLanguageFromEnvironment();
    }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_[count_++] = Saved{name, old != nullptr ? std::optional<std::string>(old) : std::nullopt};
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    struct Saved {
        const char* name = nullptr;
        std::optional<std::string> value;
    };
    Saved saved_[4];
    int count_ = 0;
};

}  // namespace TestSupport
