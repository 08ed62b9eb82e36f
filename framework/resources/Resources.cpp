// The loaded pictures, sound effects and music; empty until the loading scene fills them.
#include "framework/resources/Resources.h"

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

SoundHandle morobito_l;
SoundHandle jinglebells_l;

}  // namespace Framework::Rc
