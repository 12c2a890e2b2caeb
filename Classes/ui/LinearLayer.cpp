/*
 * Lays out labels from left to right, widening the layer as each is added.
 */
#include "Classes/ui/LinearLayer.h"

#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"

#include <algorithm>

using namespace engine;

LinearLayer* LinearLayer::create()
{
    auto* row = engine::create<LinearLayer>();
    if (row)
        row->setContentSize({0, 0});
    return row;
}

LinearLayer::~LinearLayer()
{
    log("LinearLayer free");
}

LabelTTF* LinearLayer::addLabelTTF(const std::string& text, Color3B color, float fontSize, float gap)
{
    LabelTTF* label = LabelTTF::create(text, "godo-b.ttf", fontSize);
    if (!label)
        return nullptr;
    // Added only once the label exists, so a failed one leaves no gap. Labels 50 and 30 wide with
    // gaps 0 and 4 start at 0 and 54, and the row ends at 84.
    m_width += gap;
    label->setColor(color);
    label->setAnchorPoint({0, 0});
    label->setPosition({m_width, 0});
    addChild(label);
    m_width += label->getContentSize().width;
    m_height = std::max(m_height, label->getContentSize().height);
    setContentSize({m_width, m_height});
    return label;
}
