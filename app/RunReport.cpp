/*
 * Turns what a run left behind into one JSON text, and counts whole games from the scene reports
 * it is shown. The tally is fed one report at a time and remembers what the current game has
 * already been counted for; the formatter only reads it. The formatter builds the text front to
 * back in one string: the fixed keys first, then each optional part, which brings its own leading
 * comma. A part that is left out therefore never leaves a stray comma behind.
 */
#include "app/RunReport.h"

#include <cstdio>

#include "framework/DailyTown.h"

namespace App {
namespace {

std::string Bool(bool value) { return value ? "true" : "false"; }

std::string Triple(const int (&values)[3]) {
    return "[" + std::to_string(values[0]) + ", " + std::to_string(values[1]) + ", " +
           std::to_string(values[2]) + "]";
}

// Three decimals: microseconds.
std::string Milliseconds(double value) {
    char text[32];
    // snprintf cuts the text to the 31 characters that fit before the terminator. A value of
    // 1234.5 comes out as "1234.500".
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

}  // namespace

// A report without a game arms both flags again, so the next game counts anew. Two games with no
// such report between them would count as one.
void GameTally::Observe(const Scene::SceneReport& scene) {
    if (!scene.hasGame) {
        launchCounted_ = false;
        finishCounted_ = false;
        return;
    }
    // The flag makes a state that stays true over many frames count once: launched in 500 reports
    // in a row adds 1 to started, not 500.
    if (scene.launched && !launchCounted_) {
        started += 1;
        launchCounted_ = true;
    }
    if (scene.finished && !finishCounted_) {
        finished += 1;
        finishCounted_ = true;
    }
}

std::string FormatRunReport(int frames, const Scene::SceneReport& scene, int exitCode, const GameTally* games,
                            const StartupStamp* startup, const BestScoreLine* records) {
    // Scene names are fixed words of our own, so they need no escaping.
    std::string json = "{\n";
    json += "  \"frames\": " + std::to_string(frames) + ",\n";
    json += "  \"scene\": \"" + std::string(scene.scene != nullptr ? scene.scene : "none") + "\",\n";
    // No comma follows exitCode, because nothing after it is certain to be written. Every optional
    // part below starts with ",\n" instead.
    json += "  \"exitCode\": " + std::to_string(exitCode);
    // The name is made a std::string so that its characters are compared; == on the bare pointers
    // would compare addresses.
    if (scene.scene != nullptr && std::string(scene.scene) == "title") json += ",\n  \"demo\": " + Bool(scene.demo);
    if (scene.hasGame) {
        json += ",\n";
        json += "  \"score\": " + std::to_string(scene.score) + ",\n";
        json += "  \"bonus\": " + std::to_string(scene.bonus) + ",\n";
        json += "  \"explodeCount\": " + Triple(scene.explodeCount) + ",\n";
        json += "  \"giftCount\": " + Triple(scene.giftCount) + ",\n";
        json += "  \"timeLeft\": " + std::to_string(scene.timeLeft) + ",\n";
        json += "  \"launched\": " + Bool(scene.launched) + ",\n";
        json += "  \"finished\": " + Bool(scene.finished) + ",\n";
        json += "  \"paused\": " + Bool(scene.paused) + ",\n";
        json += "  \"player\": {\"x\": " + std::to_string(scene.playerX) + ", \"y\": " +
                std::to_string(scene.playerY) + ", \"speedX\": " + std::to_string(scene.playerSpeedX) +
                ", \"speedY\": " + std::to_string(scene.playerSpeedY) +
                ", \"facingLeft\": " + Bool(scene.playerFacingLeft) + "},\n";
        json += "  \"bullets\": " + std::to_string(scene.bullets) + ",\n";
        json += "  \"persons\": " + std::to_string(scene.persons) + ",\n";
        json += "  \"snow\": " + std::to_string(scene.snow);
        // Only where a game is not the one every earlier report was about: town 1, no day.
        if (scene.town != 1 || scene.daily) json += ",\n  \"town\": " + std::to_string(scene.town);
        if (scene.daily) json += ",\n  \"day\": \"" + Framework::FormatDayDate(scene.day) + "\"";
        // Only a game that raced a ghost says so: the reports of every other run stay as they were.
        if (scene.ghostFlew) json += ",\n  \"ghost\": {\"score\": " + std::to_string(scene.ghostScore) + "}";
    }
    if (games != nullptr) {
        json += ",\n";
        json += "  \"gamesStarted\": " + std::to_string(games->started) + ",\n";
        json += "  \"gamesFinished\": " + std::to_string(games->finished);
    }
    if (records != nullptr) {
        json += ",\n";
        // A null here means that records were looked at and held no best; without a records line
        // the key is missing altogether.
        json += "  \"bestScore\": " + (records->hasBest ? std::to_string(records->best) : std::string("null"));
    }
    // A stamp that was never taken leaves out all three keys, so its zeros are not mistaken for a
    // measured time.
    if (startup != nullptr && startup->taken) {
        json += ",\n";
        json += "  \"firstTitleFrame\": " + std::to_string(startup->frame) + ",\n";
        json += "  \"firstTitleClockMs\": " + Milliseconds(startup->clockMs) + ",\n";
        json += "  \"firstTitleSinceMainMs\": " + Milliseconds(startup->sinceMainMs);
    }
    json += "\n}\n";
    return json;
}

}  // namespace App
