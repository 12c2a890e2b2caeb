#include "Classes/play/PlayExits.h"

#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/ui/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace PlayExits {

void openMainMenu(SubLayerType view)
{
    engine::Director::instance().replaceScene(MainMenuLayer::scene(view), 1);
    SoundManager::sharedSoundManager()->playMusic(MUSIC_01);
}

// The shop of the front end is not part of it yet; until it is, the exit says so in the developer log and
// leaves the screen as it is.
bool openItemShop(engine::Layer&)
{
    engine::log("play exit: the item shop is not linked in");
    return false;
}

} // namespace PlayExits
