#pragma once

#include "Classes/rules/stQuestMission.h"
#include "engine/scene/Layer.h"

#include <array>
#include <cstdint>

namespace engine {
class ClippingRectNode;
class LabelTTF;
class ProgressTimer;
class Sprite;
} // namespace engine

class KPuzzleAnyShape_Abstract;
class KQuestLevelData;

/// The panel kind of a stage's score target, after the mission kinds of the quest stages.
inline constexpr int QMISSION_SCORE = 15;

/// One goal panel on the quest screen's score panel: the score target, the goal shapes (a strip of cards with a
/// preview of the shape to match now) or one mission, with its count and a progress bar.
class QuestMissionLayer : public engine::Layer
{
public:
    static constexpr int kCardTagBase = 210;
    static constexpr int kCardSpriteTag = 2100;
    static constexpr int kPreviewColumns = 5;
    static constexpr int kPreviewRows = 7;

    static QuestMissionLayer* create(int kind, KQuestLevelData* level, int missionIndex, int layout);
    using engine::Layer::init;
    bool init(int kind, KQuestLevelData* level, int missionIndex, int layout);

    void updateQuestMissionValueDisplay(int a, int b);
    void updateQuestMissionShapeDisplay(const KPuzzleAnyShape_Abstract* shape, int index);
    void updateExp(float percent);
    void updateShapeNodePosition(int index);
    void initExpSprite();

    engine::LabelTTF* getValueLabel() const { return _pValueLabel; }
    engine::ProgressTimer* getProgress() const { return _pProgress; }
    engine::Node* getCardStrip() const { return _pCardStrip; }
    engine::Node* getPreviewHolder() const { return _pPreviewHolder; }
    engine::Node* getPreviewNode() const { return _pPreviewNode; }
    engine::Sprite* getPreviewCell(int column, int row) const;

private:
    void addCardStrip();
    void addIcon();
    void addScoreLabels();
    void addCountLabel();
    /// The count and the target this panel shows for the screen's pair.
    std::array<int, 2> shownPair(int a, int b) const;
    static const char* iconOf(int kind);

    KQuestLevelData* _pQuestLevel = nullptr;
    int _nKind = 0;
    int _nMissionIndex = -1;
    int _nLayout = 0;
    engine::Node* _pCardStrip = nullptr;
    engine::Node* _pPreviewNode = nullptr;
    engine::Node* _pPreviewHolder = nullptr;
    std::array<engine::Sprite*, kPreviewColumns * kPreviewRows> _pPreviewCell{};
    engine::LabelTTF* _pValueLabel = nullptr;
    engine::ProgressTimer* _pProgress = nullptr;
    int _nShapeCount = 0;
    int _nShownIndex = -1;
    std::uint8_t _bFull = 0;
    engine::ClippingRectNode* m_stripClip = nullptr;
    float m_wellLeft = 0;
    float m_wellWidth = 0;
};
