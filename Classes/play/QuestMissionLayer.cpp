/*
 * Draws one goal of a quest stage: a faint bar that fills with progress and, by the goal's kind, a
 * strip of shape cards, an icon or a score text. init() makes the bar first, because the card
 * strip is clipped to the bar's left edge and width. Later changes come through two calls: the
 * value update refreshes the text and the bar, the shape update the cards and the preview of the
 * current shape. Only shape goals take their numbers from the caller; the others read them from
 * the level data given at creation. The end of a bar run is reported to the live play screen.
 */
#include "Classes/play/QuestMissionLayer.h"

#include "Classes/data/StringUtil.h"
#include "Classes/play/PlayScreenLink.h"
#include "Classes/rules/KPuzzleAnyShape_Abstract.h"
#include "Classes/rules/KQuestLevelData.h"
#include "Classes/rules/stQuestMission.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ProgressActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr const char* kFont = "godo-b.ttf";
constexpr float kCardStep = 25;
// The current shape's preview takes more room in the strip than a card does, so the cards after it
// shift right by the difference of 13.
constexpr float kPreviewStep = 38;
constexpr float kStripSlideSeconds = 0.25f;
/// The card strip is clipped to its well across only: above and below it may stand out.
constexpr float kClipMargin = 200;
// Indexed by the colour number that GetCell() returns, so the order matters.
constexpr const char* kRunes[] = {"daguz.png", "laguz.png", "eiwaz.png", "kenaz.png", "nautiz.png"};

/// "count/target", each with a comma every three digits.
std::string countText(int count, int target)
{
    return StringUtil::getFormatString("%s/%s", StringUtil::getCommaNumber(count, ',').c_str(),
                                       StringUtil::getCommaNumber(target, ',').c_str());
}

/// Shows the picture, a frame of the loaded sheets or a file, on the sprite.
void setFrame(Sprite* sprite, const char* picture)
{
    if (SpriteFrame* found = SpriteFrameCache::instance().getSpriteFrameByName(picture)) {
        sprite->setSpriteFrame(found);
        return;
    }
    // A picture found neither in the sheets nor as a file leaves the sprite as it was.
    if (Sprite* file = Sprite::create(picture)) {
        sprite->setTexture(file->getTexture());
        sprite->setTextureRect(file->getTextureRect());
    }
}

/// The bar picture and its place by panel layout, for the score panel or another.
struct BarPlace
{
    const char* picture;
    Vec2 at;
};

BarPlace barPlace(int layout, bool score)
{
    switch (layout) {
    case 0:
        return {"puzzle_ui_score_quest_bar1.png", score ? Vec2(-8, -33) : Vec2(-62, -11)};
    case 1:
        return score ? BarPlace{"puzzle_ui_score_quest_bar4.png", {-7, 12}}
                     : BarPlace{"puzzle_ui_score_quest_bar5.png", {-62, -3}};
    case 2:
        return {"puzzle_ui_score_quest_bar2.png", {0, 0}};
    default:
        return score ? BarPlace{"puzzle_ui_score_quest_bar4.png", {-7, 12}}
                     : BarPlace{"puzzle_ui_score_quest_bar3.png", {-7, -3}};
    }
}

} // namespace

// Returns null when init() fails, which includes a null level. The panel comes back autoreleased,
// so the caller has to add it to a parent or retain it.
QuestMissionLayer* QuestMissionLayer::create(int kind, KQuestLevelData* level, int missionIndex, int layout)
{
    auto* panel = new QuestMissionLayer();
    if (!panel->init(kind, level, missionIndex, layout)) {
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool QuestMissionLayer::init(int kind, KQuestLevelData* level, int missionIndex, int layout)
{
    if (!Layer::init() || !level)
        return false;
    // Kept for the panel's whole life: the value update reads the score or the mission counts from
    // it again on each call.
    _pQuestLevel = level;
    _nKind = kind;
    _nMissionIndex = missionIndex;
    _nLayout = layout;
    _nShapeCount = 0;
    _nShownIndex = -1;
    setTouchEnabled(false);
    initExpSprite();
    if (kind == QMISSION_SHAPE)
        addCardStrip();
    else if (kind == QMISSION_SCORE)
        addScoreLabels();
    else
        addIcon();
    // addScoreLabels() has already set _pValueLabel for a score goal; a second label would take
    // over its updates.
    if (kind != QMISSION_SCORE)
        addCountLabel();
    return true;
}

void QuestMissionLayer::initExpSprite()
{
    const BarPlace place = barPlace(_nLayout, _nKind == QMISSION_SCORE);
    Sprite* bar = Sprite::create(place.picture);
    // Without the picture there is no progress bar; updateExp() and addCardStrip() both allow for
    // that.
    if (!bar)
        return;
    bar->setAnchorPoint({0, 0});
    bar->setOpacity(40);
    _pProgress = ProgressTimer::create(bar);
    // Midpoint x 0 with a change rate of {1, 0} makes the bar grow from its left edge, in width
    // only.
    _pProgress->setMidpoint({0, 1});
    _pProgress->setBarChangeRate({1, 0});
    _pProgress->setAnchorPoint({0, 0});
    _pProgress->setPosition(place.at);
    _pProgress->setPercentage(1);
    addChild(_pProgress);
    m_wellLeft = place.at.x;
    m_wellWidth = bar->getContentSize().width;
}

void QuestMissionLayer::addCardStrip()
{
    _nShapeCount = static_cast<int>(_pQuestLevel->shapeCount());
    // A missing bar picture leaves no measured width, so the clip falls back to 100.
    m_stripClip = ClippingRectNode::create(Size(m_wellWidth > 0 ? m_wellWidth : 100, 40 + 2 * kClipMargin));
    m_stripClip->setPosition({m_wellLeft, -kClipMargin});
    addChild(m_stripClip);
    Node* inner = Node::create();
    // Undoes the clip node's own offset, so positions in the strip count from the panel's origin.
    // With the well at -7 the clip stands at (-7, -200) and this node at (7, 200).
    inner->setPosition({-m_wellLeft, kClipMargin});
    m_stripClip->addChild(inner);
    _pCardStrip = Node::create();
    _pCardStrip->setContentSize(Size(100, 40));
    inner->addChild(_pCardStrip);
    for (int i = 0; i < _nShapeCount; ++i) {
        Node* card = Node::create();
        card->setPosition({kCardStep * static_cast<float>(i), 0});
        _pCardStrip->addChild(card, 0, kCardTagBase + i);
        if (Sprite* face = Sprite::create("quest_ui_shape_card0.png")) {
            face->setAnchorPoint({0, 0});
            face->setPosition({0, 5});
            card->addChild(face, 0, kCardSpriteTag);
        }
    }
    _pPreviewHolder = Node::create();
    _pCardStrip->addChild(_pPreviewHolder, 1);
    _pPreviewNode = Node::create();
    _pPreviewHolder->addChild(_pPreviewNode);
    for (int i = 0; i < kPreviewColumns; ++i) {
        for (int j = 0; j < kPreviewRows; ++j) {
            Sprite* cell = Sprite::create("daguz.png");
            if (!cell)
                continue;
            cell->setScale(0.15f);
            cell->setPosition({7.0f * static_cast<float>(i) + 5, 7.0f * static_cast<float>(j) + 3});
            _pPreviewNode->addChild(cell);
            // Stored column by column; getPreviewCell() has to use the same formula.
            _pPreviewCell[static_cast<std::size_t>(i * kPreviewRows + j)] = cell;
        }
    }
}

// Null means the kind has no icon, as for shape and score goals. The two range checks turn a kind
// into a table index, so the five combo kinds must be consecutive numbers, and so must the five
// tuple kinds.
const char* QuestMissionLayer::iconOf(int kind)
{
    static constexpr const char* kCombo[] = {"quest_ui_type_combo1.png", "quest_ui_type_combo2.png",
                                             "quest_ui_type_combo3.png", "quest_ui_type_combo4.png",
                                             "quest_ui_type_combo5.png"};
    static constexpr const char* kTuple[] = {"quest_ui_type_tuple1.png", "quest_ui_type_tuple2.png",
                                             "quest_ui_type_tuple3.png", "quest_ui_type_tuple4.png",
                                             "quest_ui_type_tuple5.png"};
    if (kind >= QMISSION_COMBO2 && kind <= QMISSION_COMBO6)
        return kCombo[kind - QMISSION_COMBO2];
    if (kind >= QMISSION_TUPLE2 && kind <= QMISSION_TUPLE6)
        return kTuple[kind - QMISSION_TUPLE2];
    switch (kind) {
    case QMISSION_ICE:
        return "quest_ui_type_ice.png";
    case QMISSION_RUNESTORE:
        return "quest_ui_type_question.png";
    case QMISSION_POISON:
        return "quest_ui_type_poison.png";
    default:
        return nullptr;
    }
}

void QuestMissionLayer::addIcon()
{
    const char* picture = iconOf(_nKind);
    if (!picture) {
        log("quest goal panel of unknown kind %d", _nKind);
        return;
    }
    if (Sprite* icon = Sprite::create(picture)) {
        icon->setPosition({36, 20});
        addChild(icon, 1);
    }
}

void QuestMissionLayer::addScoreLabels()
{
    const float y = _nLayout == 0 ? 1.0f : 20.0f;
    LabelTTF* target = LabelTTF::create("Target: ", kFont, 14);
    target->enableShadow({1, -1}, 255);
    target->setAnchorPoint({0, 0.5f});
    target->setPosition({0, y});
    addChild(target, 1);
    // Scores are held in hundreds: a score of 25 against a target of 300 reads "2,500/30,000".
    // shownPair() applies the same factor.
    _pValueLabel =
        LabelTTF::create(countText(_pQuestLevel->m_sScore * 100, _pQuestLevel->m_sTargetScore * 100), kFont, 14);
    _pValueLabel->enableShadow({1, -1}, 255);
    _pValueLabel->setAnchorPoint({1, 0.5f});
    _pValueLabel->setPosition({215, y});
    addChild(_pValueLabel, 1);
}

void QuestMissionLayer::addCountLabel()
{
    _pValueLabel = LabelTTF::create("0/0", kFont, 15);
    _pValueLabel->enableShadow({1, -2}, 255);
    _pValueLabel->setColor(Color3B{255, 180, 0});
    _pValueLabel->setAnchorPoint({1, 0.5f});
    _pValueLabel->setPosition({98, 18});
    // A shape goal shows its progress by the cards; its label still gets the text but stays
    // hidden.
    _pValueLabel->setVisible(_nKind != QMISSION_SHAPE);
    addChild(_pValueLabel, 1);
}

// Gives the count and target to show. The arguments matter for shape goals alone, where they are
// the index of the current shape and the number of shapes; other kinds ignore them, so callers may
// pass zeros.
std::array<int, 2> QuestMissionLayer::shownPair(int a, int b) const
{
    if (_nKind == QMISSION_SHAPE)
        return {a, b};
    if (_nKind == QMISSION_SCORE)
        return {_pQuestLevel->m_sScore * 100, _pQuestLevel->m_sTargetScore * 100};
    // An index outside the two missions gives 0/0, and the zero target then leaves the bar
    // untouched.
    if (_nMissionIndex < 0 || _nMissionIndex > 1)
        return {0, 0};
    const stQuestMission& mission = _pQuestLevel->m_Mission[static_cast<std::size_t>(_nMissionIndex)];
    return {mission.m_sCurrent, mission.m_sTarget};
}

void QuestMissionLayer::updateQuestMissionValueDisplay(int a, int b)
{
    const auto [count, target] = shownPair(a, b);
    if (_pValueLabel)
        _pValueLabel->setString(countText(count, target));
    // Guards the division. A count of 3 out of 4 gives 75 percent.
    if (target != 0)
        updateExp(static_cast<float>(count) / static_cast<float>(target) * 100);
}

// _bFull remembers that the goal was reached, so further updates at 100 percent or more neither
// restart the bar nor report the goal again. A drop below 100 clears it, and the next fill is
// reported anew.
void QuestMissionLayer::updateExp(float percent)
{
    if (_bFull) {
        if (percent >= 100)
            return;
        _bFull = 0;
    }
    if (percent >= 100)
        _bFull = 1;
    if (!_pProgress)
        return;
    const bool justFilled = _bFull != 0;
    // Stopping an unfinished run also drops its closing call, so a fill that is overtaken within
    // the half second is not reported.
    _pProgress->stopAllActions();
    // The callback runs after partial moves too, with justFilled false, which the quest screen
    // ignores. It captures just that flag, by value, and looks the screen up when it fires. A
    // percentage of 125 is drawn as 100.
    _pProgress->runAction(
        Sequence::create(ProgressTo::create(0.5f, std::min(percent, 100.0f)), CallFunc::create([justFilled] {
                             if (PlayScreenLink* screen = PlayScreenLink::live())
                                 screen->ACT_scoreBoardMissionClear(justFilled);
                         })));
}

Sprite* QuestMissionLayer::getPreviewCell(int column, int row) const
{
    if (column < 0 || column >= kPreviewColumns || row < 0 || row >= kPreviewRows)
        return nullptr;
    return _pPreviewCell[static_cast<std::size_t>(column * kPreviewRows + row)];
}

// Does nothing on panels without a card strip. A null shape means that none is left: all the cards
// are shown as done and the preview is hidden.
void QuestMissionLayer::updateQuestMissionShapeDisplay(const KPuzzleAnyShape_Abstract* shape, int index)
{
    if (!_pPreviewHolder)
        return;
    if (!shape) {
        updateShapeNodePosition(-1);
        _pPreviewHolder->setVisible(false);
        return;
    }
    _pPreviewHolder->setVisible(true);
    updateShapeNodePosition(index);
    const int w = shape->getWidth();
    const int h = shape->getHeight();
    // Small shapes are moved towards the middle of the preview's space: a width of 1 starts at x
    // 16, a width of 3 at 6, and from 5 on the 0 limit holds. Likewise a height of 1 gives y 20
    // and a height of 3 gives 11.
    _pPreviewNode->setPosition(
        {std::max(0.0f, 16.0f - 5.0f * static_cast<float>(w - 1)), 20.0f - 4.5f * static_cast<float>(h - 1)});
    for (int i = 0; i < kPreviewColumns; ++i) {
        for (int j = 0; j < kPreviewRows; ++j) {
            Sprite* cell = getPreviewCell(i, j);
            if (!cell)
                continue;
            // The bounds are tested first, so GetCell() is asked only for cells inside the shape.
            // Cells outside it, and colours without a rune picture, are hidden.
            const int colour = i < w && j < h ? shape->GetCell(i, j) : -1;
            const bool shown = colour >= 0 && colour < static_cast<int>(std::size(kRunes));
            cell->setVisible(shown);
            if (shown)
                setFrame(cell, kRunes[colour]);
        }
    }
}

// Lays the strip out afresh around the current shape, whose card gives way to the preview. With
// four shapes and index 1, card 0 is at 0, the preview at 25, card 2 at 63 and card 3 at 88. An
// index of -1 matches no card, so each one stays visible.
void QuestMissionLayer::updateShapeNodePosition(int index)
{
    if (!_pCardStrip)
        return;
    float x = 0;
    for (int i = 0; i < _nShapeCount; ++i) {
        Node* card = _pCardStrip->getChildByTag(kCardTagBase + i);
        auto* face = card ? dynamic_cast<Sprite*>(card->getChildByTag(kCardSpriteTag)) : nullptr;
        if (!card)
            continue;
        if (index >= 0 && i == index) {
            card->setVisible(false);
            _pPreviewHolder->setPosition({x, 0});
            x += kPreviewStep;
            continue;
        }
        card->setVisible(true);
        card->setPosition({x, 0});
        // Cards before the current shape, or all of them at -1, get the done picture.
        if (face)
            setFrame(face, index < 0 || i < index ? "quest_ui_shape_card1.png" : "quest_ui_shape_card0.png");
        x += kCardStep;
    }
    // Centres short strips: one shape starts at 34, two at 17, three or more at 0.
    const float base = 34.0f - 17.0f * static_cast<float>(std::min(_nShapeCount - 1, 2));
    // The first two shapes and the finished state use the resting place, set at once; stopping the
    // actions keeps an earlier slide from moving the strip off again.
    if (index <= 1) {
        _pCardStrip->stopAllActions();
        _pCardStrip->setPosition({base, 0});
    } else if (_nShapeCount > 3 && index != _nShownIndex) {
        // Each shape past the second moves the strip 20 further left: with four shapes, index 2
        // goes to -20 and index 3 to -40. The test against _nShownIndex keeps a repeated update
        // from restarting the slide.
        const Vec2 to(base - 20.0f * static_cast<float>(index) + 20, 0);
        _pCardStrip->stopAllActions();
        _pCardStrip->runAction(EaseElasticOut::create(MoveTo::create(kStripSlideSeconds, to)));
    }
    _nShownIndex = index;
}
