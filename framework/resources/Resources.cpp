// The loaded pictures, sound effects and music; empty until the loading scene fills them.
#include "framework/resources/Resources.h"

#include "platform/Platform.h"

namespace Framework::Rc {

#define TW_PICTURE(name, columns, rows, cellWidth, cellHeight) ImageCell name[(columns) * (rows)];
#define TW_SOUND(name) SoundHandle name;
#define TW_MUSIC(name) SoundHandle name;
#define TW_LATE_SOUND(handle, name) SoundHandle handle;
#include "content/manifest.def"

namespace {
bool extraSoundsTried = false;  // once per program, like the tables
constexpr int ExtraSoundBuffers = 2;

void LoadLateSound(SoundHandle& sound, const char* path) {
    sound.handle = Platform::LoadSoundEffect(path, ExtraSoundBuffers);
    sound.kind = sound.handle >= 0 ? SoundSampled : SoundNone;
}
}  // namespace

void LoadExtraSounds() {
    if (extraSoundsTried) return;
    extraSoundsTried = true;
#define TW_LATE_SOUND(handle, name) LoadLateSound(handle, "Resource/sound/" #name ".wav");
#include "content/manifest.def"
}

}  // namespace Framework::Rc
