#pragma once

#include "engine/label/BMFontConfiguration.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

/// A label drawn from a bitmap font (an AngelCode `.fnt` file and its page picture): one quad a character, left
/// aligned, anchored at its centre. A newline breaks the line; a character the font lacks is skipped. Its opacity
/// and colour are those of all its characters. Giving it the text it has costs nothing.
class LabelBMFont : public Node
{
public:
    /// Null (and one log line) when the font is missing or damaged.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    /// Parses the font and loads its page picture now, so that the first label of it made during play reads
    /// nothing from disk. False when the font is missing or damaged.
    static bool preload(const std::string& fntFile);
    LabelBMFont() = default;
    bool init(const std::string& text, const std::string& fntFile);
    using Node::init;

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    void setOpacity(std::uint8_t opacity) override;
    void setColor(const Color3B& color) override;

private:
    void build();

    const BMFontConfiguration* m_config = nullptr;
    RefPtr<Texture2D> m_page;
    std::string m_text;
    std::vector<RefPtr<Node>> m_glyphs;
};

} // namespace engine
