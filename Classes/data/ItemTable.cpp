/*
 * Holds the fixed tables of play items and the bounds-checked lookups into them. Two numberings
 * meet here: an item id is the row in g_ItemTable, while that row's image number, from 1 to 10,
 * picks the icon and description. A caller goes from button to id through g_stageItem, from id to
 * row through findItemInfo, and from the row's image to a text through byItemImage.
 */
#include "Classes/data/ItemTable.h"

#include <cstddef>

const std::array<stItemInfo, kItemCount> g_ItemTable = {{
    {10, 2, 4500}, // double spirit
    {9, 2, 5000},  // double mana
    {6, 2, 10000}, // paint
    {4, 3, 3000},  // gather spirit
    {1, 6, 2000},  // wind of change
    {8, 3, 1000},  // mana plus 5
    {3, 5, 7000},  // make spirit
    {7, 3, 3500},  // mana plus 1
    {2, 5, 4000},  // crash
    {5, 4, 6000},  // jump swap
}};

// Button 0 gives id 5, whose row has image 8 and costs 1000 gold.
const std::array<int16_t, kItemButtonCount> g_stageItem = {5, 4, 3, 8, 0, 1, 9, 6, 2, 7};

const std::array<const char*, kLevelStringCount> g_LevelString = {
    "I",  "II",  "III",  "IV",  "V",  "VI",  "VII",  "VIII",  "IX",  "X",
    "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX", "XX",
};

const std::array<const char*, kItemCount> g_ItemShortScript = {
    "ItemShortScript_0", "ItemShortScript_1", "ItemShortScript_2", "ItemShortScript_3", "ItemShortScript_4",
    "ItemShortScript_5", "ItemShortScript_6", "ItemShortScript_7", "ItemShortScript_8", "ItemShortScript_9",
};

const std::array<const char*, kItemCount> g_effectImageName = {
    "citem1_on.png", "citem2_on.png", "citem3_on.png", "citem4_on.png", "citem5_on.png",
    "citem6_on.png", "citem7_on.png", "citem8_on.png", "citem9_on.png", "citem10_on.png",
};

const char* byItemImage(const std::array<const char*, kItemCount>& table, int image)
{
    // Image 10 reads index 9; 0 and 11 give "".
    if (image < 1 || image > kItemCount)
        return "";
    return table[static_cast<std::size_t>(image - 1)];
}

const stItemInfo* findItemInfo(int itemId)
{
    // The unsigned cast turns -1 into a huge number, so one comparison rejects both ends.
    if (static_cast<unsigned>(itemId) >= static_cast<unsigned>(kItemCount))
        return nullptr;
    return &g_ItemTable[static_cast<std::size_t>(itemId)];
}

const char* levelString(int n)
{
    if (n < 1 || n > kLevelStringCount)
        return "";
    return g_LevelString[static_cast<std::size_t>(n - 1)];
}
