/*
 * Turns a rune colour number into the names of its pictures, fonts and animations, and fills the
 * shared animation cache. One table holds a row per colour, and the lookups read it after a range
 * check, answering an empty string for a number outside it. registerAnimations stores each
 * colour's burst and shake under the names that burst() and shake() return, so it has to run
 * before those names are looked up in the cache.
 */
#include "Classes/play/RuneImages.h"

#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <array>
#include <cstdio>
#include <vector>

namespace RuneImages {
namespace {

struct Colour
{
    const char* stem;
    const char* ice;
    const char* grey;
    const char* shard;
    const char* animation;
    const char* border;
    const char* font;
    const char* sparkle;
    const char* glow;
};

// The row index is the colour number used by every lookup, so reordering rows changes the meaning
// of existing numbers. File numbers and letters do not follow the index: row 0 uses ice_05, and
// row 4 uses "m" for shards but "v" for its font and sparkle.
constexpr std::array<Colour, 5> kColours{{
    {"daguz", "ice_05.png", "black_yellow.png", "y", "light", "effect_y.png", "number_y-hd.fnt", "shining_y.png",
     "yellow"},
    {"laguz", "ice_02.png", "black_blue.png", "b", "water", "effect_b.png", "number_b-hd.fnt", "shining_b.png", "blue"},
    {"eiwaz", "ice_01.png", "black_green.png", "g", "tree", "effect_g.png", "number_g-hd.fnt", "shining_g.png",
     "green"},
    {"kenaz", "ice_03.png", "black_red.png", "r", "fire", "effect_r.png", "number_r-hd.fnt", "shining_r.png", "red"},
    {"nautiz", "ice_04.png", "black_magenta.png", "m", "dark", "effect_m.png", "number_v-hd.fnt", "shining_v.png",
     "magenta"},
}};

// The format must take a string and then an int, in that order. Names are cut at 63 characters.
std::string numbered(const char* format, const char* stem, int n)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, stem, n);
    return buffer;
}

// Frames first to last, both included, share the given time evenly: 5 to 11 in 0.35 s is 7 frames
// of 0.05 s. first must not exceed last, or the list is empty and the division is by zero.
engine::Animation* framesOf(const char* stem, int first, int last, float seconds)
{
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n)
        names.push_back(numbered("%s_e_%03d.png", stem, n));
    return engine::Animation::createWithFrameNames(names, seconds / static_cast<float>(names.size()), 1);
}

} // namespace

bool isColour(int colour)
{
    return colour >= 0 && colour < static_cast<int>(kColours.size());
}

// expr uses the parameter colour and is evaluated only if the check passes, so the table is never
// read out of range.
#define RUNE_FIELD(fn, expr)                                                                                           \
    std::string fn(int colour)                                                                                         \
    {                                                                                                                  \
        return isColour(colour) ? std::string(expr) : std::string();                                                   \
    }

RUNE_FIELD(rune, kColours[colour].stem + std::string(".png"))
RUNE_FIELD(ice, kColours[colour].ice)
RUNE_FIELD(grey, kColours[colour].grey)
RUNE_FIELD(matched, kColours[colour].stem + std::string("_e_001.png"))
RUNE_FIELD(burst, kColours[colour].animation + std::string("_boom"))
RUNE_FIELD(shake, kColours[colour].animation + std::string("_bs"))
RUNE_FIELD(glowBorder, kColours[colour].border)
RUNE_FIELD(manaFont, kColours[colour].font)
RUNE_FIELD(sparkle, kColours[colour].sparkle)
#undef RUNE_FIELD

std::string shard(int colour, int k)
{
    // Colour 0 with k 3 gives "y_3.png". Only the colour is checked; k goes into the name as it
    // is.
    return isColour(colour) ? numbered("%s_%d.png", kColours[colour].shard, k) : std::string();
}

std::string glow(int colour, int turns)
{
    // The number is padded to two digits: colour 0 with 3 turns gives "yellow_03.png".
    return isColour(colour) ? numbered("%s_%02d.png", kColours[colour].glow, turns) : std::string();
}

void registerAnimations()
{
    auto& cache = engine::AnimationCache::instance();
    for (int c = 0; c < static_cast<int>(kColours.size()); ++c) {
        // Bursts are seven frames over 0.35 s, shakes four frames over 0.35 s; both keep their last frame.
        cache.addAnimation(framesOf(kColours[c].stem, 5, 11, 0.35f), burst(c));
        // Frame 5 ends the shake and also opens the burst, so a burst played after a shake
        // continues from the same picture.
        cache.addAnimation(framesOf(kColours[c].stem, 2, 5, 0.35f), shake(c));
    }
    cache.addAnimation(
        engine::Animation::createWithFrameNames(
            {"hint_point_01.png", "hint_point_02.png", "hint_point_03.png", "hint_point_04.png"}, 0.1f, 1),
        "hintArrow");
    std::vector<std::string> life;
    for (int n = 1; n <= 12; ++n)
        life.push_back(numbered("%s_%02d.png", "life_effect", n));
    engine::Animation* lifeCrash = engine::Animation::createWithFrameNames(life, 1.0f / 12, 1);
    // After its twelve frames, one second in all, the sprite gets back the picture it had before.
    if (lifeCrash)
        lifeCrash->setRestoreOriginalFrame(true);
    cache.addAnimation(lifeCrash, "lifeCrash");
    std::vector<engine::SpriteFrame*> pages;
    for (int n = 1; n <= 3; ++n) {
        // The sprite is made only to obtain its frame. A page that cannot be loaded is skipped,
        // which shortens the animation by its one second.
        if (engine::Sprite* page = engine::Sprite::create(numbered("%s_%02d.png", "puzzle_page", n)))
            pages.push_back(page->getSpriteFrame());
    }
    cache.addAnimation(engine::Animation::create(pages, 1, 1), "Pages");
}

} // namespace RuneImages
