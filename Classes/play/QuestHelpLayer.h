#pragma once

#include "Classes/ui/MenuLayerBase.h"

#include <cstdint>

namespace engine {
class LabelTTF;
class MenuItemSprite;
class Sprite;
} // namespace engine

/// Five picture pages that explain quest play, over a paused stage. The exit button closes them on any
/// page; the next button turns to the next and is gone on the last.
class QuestHelpLayer : public MenuLayerBase
{
public:
    static constexpr int kPages = 5;
    static constexpr int kMenuTag = 1;
    static constexpr int kLabelTag = 2;

    bool init() override;
    void onEnter() override;
    void nextPage(engine::Ref* sender);
    void endPage(engine::Ref* sender);
    void none(engine::Ref*) {}

    int getPage() const { return m_page; }

private:
    void addMask();
    void addButtons();
    void addPageOneTexts();
    void placeInfoBelowTitle();

    engine::LabelTTF* m_titleLabel = nullptr;
    engine::LabelTTF* m_infoLabel = nullptr;
    engine::Sprite* m_mask = nullptr;
    engine::Sprite* m_picture = nullptr;
    std::int32_t m_page = 0;
    engine::MenuItemSprite* m_exitButton = nullptr;
    engine::MenuItemSprite* m_nextButton = nullptr;
    bool m_closed = false;
};
