#include "Classes/play/PlayScreenBase.h"

#include "Classes/data/KGlobalData.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SaveGame.h"
#include "Classes/play/PlayTags.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/label/LabelTTF.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

using namespace engine;

namespace {
/// The page number and the big picture texts stand this far above the screen's foot, less the board's offset.
constexpr float kPageTextLine = 409;
} // namespace

Sprite* PlayScreenBase::frameOrFile(const std::string& name)
{
    if (Sprite* sprite = Sprite::createWithSpriteFrameName(name))
        return sprite;
    return Sprite::create(name);
}

PlayScreenBase::PlayScreenBase(BoardGeometry geometry) : m_geometry(geometry) {}

PlayScreenBase::~PlayScreenBase() = default;

Scene* PlayScreenBase::sceneWith(PlayScreenBase*& layer, int kind)
{
    Scene* scene = Scene::create();
    if (!layer->init()) {
        delete layer;
        layer = nullptr;
        return scene;
    }
    layer->autorelease();
    layer->publish(true);
    scene->addChild(layer);
    layer->_nStartKind = kind;
    return scene;
}

void PlayScreenBase::buildPage(const char* pageFont, bool questStones)
{
    _pBackground = frameOrFile("puzzle_ui_bg.png");
    _pBackground->setAnchorPoint(Vec2(0, 0));
    _pBackground->setPosition(Vec2(0, 0));
    addChild(_pBackground);
    _pPage = Sprite::create("puzzle_page_01.png");
    _pPage->setPosition(Vec2(160, 284));
    addChild(_pPage);
    if (Animation* pages = AnimationCache::instance().getAnimation("Pages"); pages && !pages->getFrames().empty())
        _pPage->setSpriteFrame(pages->getFrames().front().get());
    const Vec2 textCentre(175, kPageTextLine - m_geometry.firstCentreFromTop);
    m_pageLabel = LabelTTF::create(" ", pageFont, 64);
    m_pageLabel->setColor(Color3B{127, 73, 6});
    m_pageLabel->setPosition(textCentre);
    _pPage->addChild(m_pageLabel, 0, TAG_PAGE_LEVEL_LABEL);
    _pBoardBatch = SpriteBatchNode::create("image1-hd.png", 29);
    _pEffectNode = Node::create();
    addChild(_pEffectNode, 1);
    _pWarningBox = frameOrFile("puzzle_warningbox.png");
    _pWarningBox->setVisible(false);
    addChild(_pWarningBox, 1);
    m_board = BoardView::create(*m_link, m_geometry, questStones);
    addChild(m_board);
    m_board->build(*_pPage, *_pBoardBatch, *this);
    PlayEffects::Parts parts;
    parts.screen = this;
    parts.effectNode = _pEffectNode;
    parts.batch = _pBoardBatch;
    parts.warningBox = _pWarningBox;
    parts.textCentre = textCentre;
    m_effects = PlayEffects::create(parts, m_geometry);
    addChild(m_effects);
    m_input = std::make_unique<BoardInput>(*m_link, *m_board, m_geometry, [this](int wav) { play(wav); });
}

void PlayScreenBase::buildLives(int z)
{
    for (std::size_t k = 0; k < _pLifeSprite.size(); ++k) {
        Sprite* life = frameOrFile("life.png");
        life->setRotation(35);
        life->setVisible(false);
        life->setPosition(Vec2(19, 435 - 40.0f * static_cast<float>(k)));
        _pBoardBatch->addChild(life, z);
        _pLifeSprite[k] = life;
    }
}

void PlayScreenBase::storeGame(bool keep, const std::function<void(stPuzzleBody&)>& save, int resultState)
{
    if (!keep) {
        g_Data._bExistSaveGame = 0;
        g_Data.Save();
        return;
    }
    g_Data._bExistSaveGame = 1;
    save(g_Data._stSaveBody);
    g_Data.Save();
    MyData_SaveGame();
    ReadyGameInfo::sharedInstance()->saveData();
    log("Save Game = %d", resultState);
}

void PlayScreenBase::showPage()
{
    _pPage->setVisible(true);
    _pPage->stopAllActions();
    _pPage->setOpacity(255);
    _pPage->setColor(Color3B::WHITE);
    Animation* pages = AnimationCache::instance().getAnimation("Pages");
    if (pages && !pages->getFrames().empty()) {
        const int n = static_cast<int>(pages->getFrames().size());
        const int frame = ((ReadyGameInfo::sharedInstance()->getOldLevelValue() % n) + n) % n;
        _pPage->setSpriteFrame(pages->getFrames()[static_cast<std::size_t>(frame)].get());
    }
}

void PlayScreenBase::hideHintArrows()
{
    _pEffectNode->removeChildByTag(PlayEffects::kTagHintArrow);
    _pEffectNode->removeChildByTag(PlayEffects::kTagHintArrow2);
}

void PlayScreenBase::lifePointCrash(float delay)
{
    const int index = m_link->life();
    if (index >= 0 && index < static_cast<int>(_pLifeSprite.size()))
        PlayEffects::lifeCrash(*_pLifeSprite[static_cast<std::size_t>(index)], delay);
}

void PlayScreenBase::stopWarning()
{
    if (m_effects->isWarning()) {
        _nWarnedMoves = m_link->movesLeft();
        m_effects->warningPulse(false);
    }
}

void PlayScreenBase::play(int wav)
{
    SoundManager::sharedSoundManager()->playWav(wav);
}

void PlayScreenBase::onTouchesBegan(const std::vector<Touch*>& touches)
{
    if (!touches.empty())
        m_input->began(touches.front()->getLocationInView());
}

void PlayScreenBase::onTouchesMoved(const std::vector<Touch*>& touches)
{
    if (!touches.empty())
        m_input->moved(touches.front()->getLocationInView(), touches.front()->getLocation());
}

void PlayScreenBase::onTouchesEnded(const std::vector<Touch*>&)
{
    m_input->ended();
}

void PlayScreenBase::onTouchesCancelled(const std::vector<Touch*>& touches)
{
    onTouchesEnded(touches);
}

void PlayScreenBase::updateLifePoint(bool)
{
    const int lives = m_link->life();
    float delay = 0;
    for (int k = 0; k < static_cast<int>(_pLifeSprite.size()); ++k) {
        Sprite* life = _pLifeSprite[static_cast<std::size_t>(k)];
        if (k >= lives) {
            if (life->getNumberOfRunningActions() == 0)
                life->setVisible(false);
        } else if (!life->isVisible()) {
            life->setVisible(true);
            life->setScale(0);
            life->runAction(
                Sequence::create(DelayTime::create(delay), EaseElasticOut::create(ScaleTo::create(0.6f, 1))));
            delay += 0.5f;
        }
    }
}

void PlayScreenBase::showSpirit()
{
    spiritGrowAni();
    spiritGrowAni_Flash();
    updateSpirit();
    _pMoveLabel->setScale(0);
    _pMoveLabel->runAction(EaseExponentialOut::create(ScaleTo::create(0.5f, 1)));
}

namespace {
/// The burst over the moves: it grows from nothing after 0.2 s and goes once grown, while `look` runs beside.
void burstOver(Node& screen, Vec2 at, bool additive, FiniteTimeAction* look)
{
    Sprite* burst = Sprite::createWithSpriteFrameName("spirit_09.png");
    if (!burst)
        return;
    burst->setPosition(at);
    burst->setScale(0);
    if (additive) {
        burst->setOpacity(0);
        burst->setBlendFunc(BlendFunc::ADDITIVE);
    }
    screen.addChild(burst, 1);
    burst->runAction(Spawn::create(look, Sequence::create(DelayTime::create(0.2f),
                                                          EaseExponentialOut::create(ScaleTo::create(0.5f, 1.15f)),
                                                          RemoveSelf::create())));
}
} // namespace

void PlayScreenBase::spiritGrowAni()
{
    burstOver(*this, spiritBurstAt(), false, FadeOut::create(0.7f));
}

void PlayScreenBase::spiritGrowAni_Flash()
{
    burstOver(*this, spiritBurstAt(), true,
              Sequence::create(DelayTime::create(0.25f), FadeIn::create(0.05f), FadeOut::create(0.01f)));
}

void PlayScreenBase::countLandedMove(int moves)
{
    if (moves > _nMovesAtSwap) {
        m_effects->showTextSpirit(moves - _nMovesAtSwap);
        _nMovesAtSwap = moves;
    }
    if (_nShownMoves < moves)
        ++_nShownMoves;
    _pMoveLabel->setString(std::to_string(_nShownMoves));
}

void PlayScreenBase::removeBoardSnow()
{
    removeChildByTag(PlayEffects::kTagSnowSteady);
    removeChildByTag(PlayEffects::kTagSnowBurst);
    _pScorePanel->removeChildByTag(kTagPanelSnow);
    for (int tag : kTagSnowPictures)
        removeChildByTag(tag);
}
