#pragma once

// Start kinds of the play scenes.
inline constexpr int PLAY_START_NEW = 1;
inline constexpr int PLAY_START_RESUME = 3;
inline constexpr int PLAY_START_TUTORIAL = 5;
inline constexpr int PLAY_START_QUEST_NEW = 6;
inline constexpr int PLAY_START_QUEST_RESUME = 7;

// Tags of the play screens' children that other classes look for.
inline constexpr int TAG_MENU_ON_GAME = 6;
inline constexpr int TAG_ITEM_SHOP = 20;
inline constexpr int TAG_RESULT_LAYER = 500;
inline constexpr int TAG_TUTORIAL_CTR = 11000;
inline constexpr int TAG_PAGE_LEVEL_LABEL = 100;
inline constexpr int TAG_HINT_ARROW_1 = 10000;
inline constexpr int TAG_HINT_ARROW_2 = 10001;

// The item shop over a play screen: opened from the continue offer (z-order 10) it lies just above it; the quest
// screen's own shop event puts it one higher.
inline constexpr int kContinueShopZOrder = 11;
inline constexpr int kQuestShopZOrder = 12;

// Why a play screen holds its rule body. The chance popup and the quit question share one reason (only one of
// them is ever open); a spirit's flight has its own, so that the flight's end never lifts the other, and so has the
// notice that saves are failing, which may come over either popup.
inline constexpr unsigned char PLAY_PAUSE_POPUP = 0x01;
inline constexpr unsigned char PLAY_PAUSE_NOTICE = 0x02;
inline constexpr unsigned char PLAY_PAUSE_SPIRIT = 0x04;
