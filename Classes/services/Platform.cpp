/*
 * Gives screens plain functions that forward to the current host; only the inventory request takes
 * another route, through AndroidInAppManager, which also arms the wait that ends in an event.
 */
#include "Classes/services/Platform.h"

#include "Classes/services/AndroidInAppManager.h"
#include "engine/platform/Language.h"
#include "host/Host.h"

std::string getAppVersion()
{
    return currentHost().getAppVersion();
}

bool requestInventory()
{
    return AndroidInAppManager::sharedInstance()->requestInventory();
}

std::string A_GetMarket()
{
    return currentHost().getMarketString();
}

void externalOpenUrl(const std::string& url)
{
    currentHost().openUrl(url);
}

void exitApplication()
{
    currentHost().quitApplication();
}

void callUpdateLink()
{
    currentHost().openUpdateLink();
}

void notifyGameLoaded()
{
    currentHost().notifyGameLoaded();
}

int getCurrentTick()
{
    return currentHost().getCurrentTick();
}

bool isEnglishVersion()
{
    const std::string language = engine::currentLanguage();
    // Only these three exact codes count as not English, so "fr" gives true.
    return language != "zh" && language != "ko" && language != "ja";
}
