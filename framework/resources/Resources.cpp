// The loaded pictures, sound effects and music; empty until the loading scene fills them.
#include "framework/resources/Resources.h"

#include "platform/Platform.h"

namespace Framework::Rc {

ImageCell background[1];
ImageCell title[1];
ImageCell snow[1];
ImageCell mapchip[256];
ImageCell player1[2];
ImageCell player2[2];
ImageCell bullet[8];
ImageCell blast[8];
ImageCell person[8];

SoundHandle bom27_a;
SoundHandle bell02;
SoundHandle swing32;
SoundHandle cursor18;
SoundHandle cursor33;

SoundHandle timeLoss;

namespace {
bool extraSoundsTried = false;  // once per program, like the tables
constexpr int ExtraSoundBuffers = 2;
}  // namespace

void LoadExtraSounds() {
    if (extraSoundsTried) return;
    extraSoundsTried = true;
    timeLoss.handle = Platform::LoadSoundEffect("Resource/sound/timeloss.wav", ExtraSoundBuffers);
    timeLoss.kind = timeLoss.handle >= 0 ? SoundSampled : SoundNone;
}

SoundHandle morobito_l;
SoundHandle jinglebells_l;

}  // namespace Framework::Rc
