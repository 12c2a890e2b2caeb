#include "Classes/play/PlayExits.h"

#include "Classes/ui/SoundManager.h"
#include "engine/base/Log.h"

namespace PlayExits {

// The front end's menu and shop are not part of this library yet; until they are linked in, the exits say so
// in the developer log and leave the screen as it is.
void openMainMenu(SubLayerType view)
{
    engine::log("play exit: main menu %d is not linked in", static_cast<int>(view));
    SoundManager::sharedSoundManager()->playMusic(MUSIC_01);
}

void openItemShop(engine::Layer&)
{
    engine::log("play exit: the item shop is not linked in");
}

} // namespace PlayExits
