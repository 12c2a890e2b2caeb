#include "engine/label/LabelBMFont.h"

#include "engine/director/Director.h"
#include "engine/label/Utf8.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine {

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile)
{
    return engine::create<LabelBMFont>(text, fntFile);
}

bool LabelBMFont::preload(const std::string& fntFile)
{
    const BMFontConfiguration* config = BMFontConfiguration::load(fntFile);
    return config && TextureCache::instance().addImage(config->pagePath);
}

bool LabelBMFont::init(const std::string& text, const std::string& fntFile)
{
    if (!Node::init())
        return false;
    m_config = BMFontConfiguration::load(fntFile);
    if (!m_config)
        return false;
    m_page.reset(TextureCache::instance().addImage(m_config->pagePath));
    if (!m_page)
        return false;
    setAnchorPoint({0.5f, 0.5f});
    m_text = text;
    build();
    return true;
}

void LabelBMFont::setString(const std::string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    build();
}

void LabelBMFont::build()
{
    for (auto& glyph : m_glyphs)
        removeChild(glyph.get(), true);
    m_glyphs.clear();

    float scale = Director::instance().getContentScaleFactor();
    std::u32string text = utf8::decode(m_text);
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), U'\n'));
    float height = lines * m_config->lineHeight / scale;
    int x = 0, line = 0, widest = 0;
    char32_t previous = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            x = 0;
            ++line;
            previous = 0;
            continue;
        }
        auto found = m_config->glyphs.find(c);
        if (found == m_config->glyphs.end())
            continue;
        const BMFontGlyph& g = found->second;
        if (auto kern = m_config->kerning.find({previous, c}); kern != m_config->kerning.end())
            x += kern->second;
        previous = c;
        Rect rect(g.x / scale, g.y / scale, g.width / scale, g.height / scale);
        Sprite* sprite = Sprite::createWithTexture(m_page.get(), rect);
        int top = line * m_config->lineHeight + g.yOffset;
        sprite->setPosition((x + g.xOffset + g.width / 2.0f) / scale, height - (top + g.height / 2.0f) / scale);
        sprite->setOpacity(getOpacity());
        sprite->setColor(getColor());
        addChild(sprite);
        m_glyphs.emplace_back(sprite);
        x += g.xAdvance;
        widest = std::max(widest, x);
    }
    setContentSize(Size(widest / scale, m_text.empty() ? 0 : height));
}

void LabelBMFont::setOpacity(std::uint8_t opacity)
{
    Node::setOpacity(opacity);
    for (auto& glyph : m_glyphs)
        glyph->setOpacity(opacity);
}

void LabelBMFont::setColor(const Color3B& color)
{
    Node::setColor(color);
    for (auto& glyph : m_glyphs)
        glyph->setColor(color);
}

} // namespace engine
