/*
 * Builds a line of text as a row of child sprites, looking up one cached frame for each character.
 * The sprite itself wears the blank frame, and its content size is then replaced by that of the
 * row. A frame that is not in the cache is logged and ends the build.
 */
#include "Classes/ui/PropValueSprite.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

namespace {

SpriteFrame* frameNamed(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!frame)
        log("[PropValueSprite] Can't find %s.", name.c_str());
    return frame;
}

} // namespace

PropValueSprite* PropValueSprite::create(const std::string& prefix, const std::string& text, float spacing)
{
    return engine::create<PropValueSprite>(prefix, text, spacing);
}

PropValueSprite::~PropValueSprite()
{
    log("PropValueSprite free");
}

bool PropValueSprite::init(const std::string& prefix, const std::string& text, float spacing)
{
    SpriteFrame* blank = frameNamed(prefix + "blank.png");
    if (!blank || !initWithSpriteFrame(blank))
        return false;
    float x = 0, height = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Prefix "quest_no_" and character '7' give "quest_no_7.png".
        SpriteFrame* frame = frameNamed(prefix + text[i] + ".png");
        if (!frame)
            return false;
        // Spacing goes between characters only: widths 10 and 12 with spacing 2 put them at 0 and
        // 12, for a total of 24.
        if (i > 0)
            x += spacing;
        Sprite* character = Sprite::createWithSpriteFrame(frame);
        character->setAnchorPoint({0, 0});
        character->setPosition({x, 0});
        addChild(character);
        x += character->getContentSize().width;
        height = character->getContentSize().height;
    }
    // The height is the last character's, so frames of one prefix should share a height. Empty
    // text gives a size of 0 by 0.
    setContentSize({x, height});
    return true;
}
