#pragma once

#include "engine/scene/Sprite.h"

#include <string>

/// A short text written with one sprite frame a character, "<prefix><character>.png", on a clear parent frame
/// "<prefix>blank.png": the version on the title screen ("img_version_") and the tile numbers of the quest map
/// ("quest_no_"). Characters sit side by side from the lower left, `spacing` points apart.
class PropValueSprite : public engine::Sprite
{
public:
    /// Null, after a log line naming the frame, when any frame is missing.
    static PropValueSprite* create(const std::string& prefix, const std::string& text, float spacing);
    ~PropValueSprite() override;
    using engine::Sprite::init;
    virtual bool init(const std::string& prefix, const std::string& text, float spacing);
};
