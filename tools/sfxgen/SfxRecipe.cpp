/*
 * Turns the text of a sound effect into a checked Recipe that Render can use. ReadRecipe loads a
 * file and hands its text to ParseRecipe, which takes each line as a keyword with arguments.
 * Whether a layer is open steers the parse: apart from 'name', a keyword sets a field of the
 * Recipe before the first 'layer' line and a field of the newest Layer after it. The finished
 * values are checked together at the end, and the first problem stops the parse.
 */
#include "SfxRecipe.h"

#include <fstream>
#include <map>
#include <sstream>

namespace SfxGen {

namespace {

// std::stod stops at the first character it cannot use, so the used count is compared with the
// word: "12" passes, "12ms" uses 2 of 4 characters and fails. With no number at all, or one out of
// range, stod throws.
bool ParseNumber(const std::string& word, double& value) {
    try {
        std::size_t used = 0;
        value = std::stod(word, &used);
        return used == word.size();
    } catch (...) {
        return false;
    }
}

bool ParseWave(const std::string& word, Wave& wave) {
    static const std::map<std::string, Wave> names = {
        {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square},
        {"saw", Wave::Saw},   {"noise", Wave::Noise},
    };
    auto it = names.find(word);
    if (it == names.end()) return false;
    wave = it->second;
    return true;
}

bool ParseFilter(const std::string& word, FilterKind& kind) {
    static const std::map<std::string, FilterKind> names = {
        {"lowpass", FilterKind::LowPass}, {"highpass", FilterKind::HighPass}, {"bandpass", FilterKind::BandPass},
    };
    auto it = names.find(word);
    if (it == names.end()) return false;
    kind = it->second;
    return true;
}

}  // namespace

// Starts from a fresh Recipe, so nothing of an earlier one survives. After a failure the recipe
// keeps whatever was read before it; callers must look at the result first.
bool ParseRecipe(const std::string& text, const std::string& sourceName, Recipe& recipe, std::string& error) {
    recipe = Recipe{};
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    Layer* layer = nullptr;

    // Line number 0 stands for the recipe as a whole and is left out of the message: "a.sfx:3:
    // ..." against "a.sfx: ...".
    auto fail = [&](const std::string& message) {
        error = sourceName + (lineNumber > 0 ? ":" + std::to_string(lineNumber) : std::string()) + ": " + message;
        return false;
    };

    while (std::getline(in, line)) {
        ++lineNumber;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string key;
        if (!(words >> key)) continue;
        std::vector<std::string> args;
        for (std::string word; words >> word;) args.push_back(word);

        std::vector<double> numbers;
        // Works on args as they stand at the call, which is why 'filter' can remove its first word
        // beforehand. Index numbers only after this returned true.
        auto needNumbers = [&](std::size_t least, std::size_t most) {
            if (args.size() < least || args.size() > most) return false;
            numbers.clear();
            for (const auto& a : args) {
                double v = 0;
                if (!ParseNumber(a, v)) return false;
                numbers.push_back(v);
            }
            return true;
        };

        if (key == "name") {
            if (args.size() != 1) return fail("'name' takes one word");
            recipe.name = args[0];
            continue;
        }
        if (key == "layer") {
            Layer fresh;
            if (args.size() != 1 || !ParseWave(args[0], fresh.wave))
                return fail("'layer' takes one of: sine triangle square saw noise");
            recipe.layers.push_back(fresh);
            // push_back may move the layers in memory, so the pointer is taken anew after each
            // one.
            layer = &recipe.layers.back();
            continue;
        }

        // Settings of the whole effect come before the first layer.
        if (layer == nullptr) {
            // 'length' is in this table and in the layer table: above the first 'layer' it sets
            // the effect's length, below it that layer's.
            static const std::map<std::string, double Recipe::*> globals = {
                {"length", &Recipe::length},     {"loudness", &Recipe::loudness}, {"peak", &Recipe::peakLimit},
                {"fade_in", &Recipe::fadeIn},    {"fade_out", &Recipe::fadeOut},
            };
            if (key == "seed") {
                if (!needNumbers(1, 1) || numbers[0] < 1 || numbers[0] > 4294967295.0)
                    return fail("'seed' takes a whole number from 1 to 4294967295");
                recipe.seed = static_cast<std::uint32_t>(numbers[0]);
                continue;
            }
            auto it = globals.find(key);
            if (it == globals.end()) return fail("unknown setting '" + key + "' (or a layer setting before 'layer')");
            if (!needNumbers(1, 1)) return fail("'" + key + "' takes one number");
            recipe.*(it->second) = numbers[0];
            continue;
        }

        // Layer settings. Two-value settings glide from the first value to the second.
        if (key == "filter") {
            if (args.empty() || !ParseFilter(args[0], layer->filter))
                return fail("'filter' takes lowpass, highpass or bandpass, then a cutoff (and an end cutoff)");
            args.erase(args.begin());
            if (!needNumbers(1, 2)) return fail("'filter' needs one or two cutoff frequencies");
            layer->cutoffStart = numbers[0];
            layer->cutoffEnd = numbers.size() > 1 ? numbers[1] : numbers[0];
            continue;
        }
        if (key == "freq") {
            if (!needNumbers(1, 2)) return fail("'freq' takes one or two frequencies");
            layer->freqStart = numbers[0];
            // One value means no glide: 'freq 440' stays at 440, 'freq 880 220' falls two octaves.
            layer->freqEnd = numbers.size() > 1 ? numbers[1] : numbers[0];
            continue;
        }
        if (key == "vibrato") {
            if (!needNumbers(2, 2)) return fail("'vibrato' takes a rate in Hz and a depth (fraction)");
            layer->vibratoRate = numbers[0];
            layer->vibratoDepth = numbers[1];
            continue;
        }
        static const std::map<std::string, double Layer::*> singles = {
            {"start", &Layer::start},   {"length", &Layer::length},   {"amp", &Layer::amp},
            {"attack", &Layer::attack}, {"decay", &Layer::decay},     {"release", &Layer::release},
            {"q", &Layer::resonance},
        };
        auto it = singles.find(key);
        if (it == singles.end()) return fail("unknown layer setting '" + key + "'");
        if (!needNumbers(1, 1)) return fail("'" + key + "' takes one number");
        layer->*(it->second) = numbers[0];
    }

    lineNumber = 0;
    if (recipe.name.empty()) return fail("no 'name' given");
    if (recipe.length <= 0.0 || recipe.length > 10.0) return fail("'length' must be above 0 and at most 10 seconds");
    if (recipe.layers.empty()) return fail("no layer given");
    if (recipe.peakLimit >= 0.0) return fail("'peak' must be below 0 dBFS");
    for (const Layer& l : recipe.layers) {
        // Glide divides by its start value and takes a power of the ratio, and the filter divides
        // by q, so these must be positive. A negative layer length is let through because it means
        // "until the end".
        if (l.freqStart <= 0 || l.freqEnd <= 0 || l.cutoffStart <= 0 || l.cutoffEnd <= 0 || l.resonance <= 0)
            return fail("frequencies and q must be above 0");
        if (l.attack < 0 || l.decay < 0 || l.release < 0 || l.start < 0)
            return fail("times must not be negative");
    }
    return true;
}

bool ReadRecipe(const std::string& path, Recipe& recipe, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot open";
        return false;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, and ParseRecipe then reports the missing 'name'.
    text << file.rdbuf();
    return ParseRecipe(text.str(), path, recipe, error);
}

}  // namespace SfxGen
