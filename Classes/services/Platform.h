#pragma once

#include <string>

/// The calls that screens make on the embedding application, under the names the game uses for them. Each is
/// the host's call (see host/Host.h) with its default when the application does not offer it.

/// The application's version text, as the title screen draws it.
std::string getAppVersion();
/// Asks the store for its product list; `EVENT_INVENTORY` follows (see AndroidInAppManager).
bool requestInventory();
/// The name of the store the application came from.
std::string A_GetMarket();
/// Opens an address in the browser.
void externalOpenUrl(const std::string& url);
/// Ends the application.
void exitApplication();
/// Opens the store page of a newer version.
void callUpdateLink();
/// Tells the application that the title screen is up.
void notifyGameLoaded();
/// A clock in whole seconds; -1 when the application has none.
int getCurrentTick();
/// True unless the device language is Chinese, Korean or Japanese.
bool isEnglishVersion();
