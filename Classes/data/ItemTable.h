#pragma once

#include <array>
#include <cstdint>

/// One play item: the number in its icon names ("citem%d_on.png"), the uses one pick gives, the gold price.
struct stItemInfo
{
    int16_t image;
    int16_t uses;
    int32_t gold;
};

inline constexpr int kItemCount = 10;
inline constexpr int kItemButtonCount = 10;
inline constexpr int kLevelStringCount = 20;

/// The ten play items, indexed by item id.
extern const std::array<stItemInfo, kItemCount> g_ItemTable;

/// The item id behind each item button of the ready screen, in button order.
extern const std::array<int16_t, kItemButtonCount> g_stageItem;

/// The Roman numerals "I" to "XX", indexed by number minus 1.
extern const std::array<const char*, kLevelStringCount> g_LevelString;

/// The text keys of the items' short descriptions, indexed by image number minus 1.
extern const std::array<const char*, kItemCount> g_ItemShortScript;

/// The icons of the running effects on the score panel, indexed by image number minus 1.
extern const std::array<const char*, kItemCount> g_effectImageName;

/// The entry of `table` for an item's image number from 1 to 10; "" for any other number.
const char* byItemImage(const std::array<const char*, kItemCount>& table, int image);

/// The item of an id, or nullptr for an id outside the table.
const stItemInfo* findItemInfo(int itemId);

/// The Roman numeral of n from 1 to 20; "" for any other n, so that no caller reads outside the table.
const char* levelString(int n);
