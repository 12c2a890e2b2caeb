/*
 * Runs what play screens have in common, between the rule body that holds the game's state and the
 * board view, effects, bar and input that show or drive it. A screen is made through sceneWith,
 * whose init is expected to reach initScreen, which takes over the body and builds the nodes
 * around it. From then on touches go to the input object, and rule messages come back through
 * handleSharedBoardMessage, which refreshes the view from the body. The screen keeps little state
 * of its own, chiefly the move counts behind the counter and its warning, while g_Data holds the
 * live screen and the saved game.
 */
#include "Classes/play/PlayScreenBase.h"

#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SaveGame.h"
#include "Classes/play/ChanceLayer.h"
#include "Classes/play/LayerItemUse.h"
#include "Classes/play/MenuLayerOnGameBase.h"
#include "Classes/play/PlayExits.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/RuneImages.h"
#include "Classes/rules/ePZMSG.h"
#include "Classes/ui/LayerMessage.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/input/Touch.h"
#include "engine/label/LabelTTF.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <cstdlib>

using namespace engine;

namespace {
/// The page number and the big picture texts stand this far above the screen's foot, less the board's offset.
constexpr float kPageTextLine = 409;
} // namespace

// The sprite frame is tried first and a picture file of the same name second, so a picture may
// come from a loaded sheet or stand alone.
Sprite* PlayScreenBase::frameOrFile(const std::string& name)
{
    if (Sprite* sprite = Sprite::createWithSpriteFrameName(name))
        return sprite;
    return Sprite::create(name);
}

PlayScreenBase::PlayScreenBase(BoardGeometry geometry) : m_geometry(geometry) {}

PlayScreenBase::~PlayScreenBase() = default;

// Takes a layer straight from new. If init fails the layer is deleted here and the caller gets an
// empty scene, never null. Autorelease must wait until init has succeeded, or that delete would
// leave the pool with a dead pointer. The start kind is set last, so init can't rely on it.
Scene* PlayScreenBase::sceneWith(PlayScreenBase* layer, int kind)
{
    // Comes before init, so a message posted while the screen is being built isn't lost.
    g_MsgManager.Reset();
    Scene* scene = Scene::create();
    if (!layer->init()) {
        delete layer;
        return scene;
    }
    layer->autorelease();
    layer->publish(true);
    scene->addChild(layer);
    layer->_nStartKind = kind;
    return scene;
}

bool PlayScreenBase::initScreen(std::unique_ptr<PlayBody> link, const char* pageFont, bool questStones, int livesZ)
{
    if (!Layer::init())
        return false;
    // The body must be in place first: buildPage dereferences m_link for the board view and the
    // input.
    m_link = std::move(link);
    RuneImages::registerAnimations();
    buildPage(pageFont, questStones);
    buildScorePanel();
    buildLives(livesZ);
    buildBar();
    // buildPage creates the batch, but it joins the screen only here. At the same z as the page,
    // background and board view, it is drawn after them by order of adding.
    addChild(_pBoardBatch);
    setTouchEnabled(true);
    return true;
}

// Mode 0 means no return is pending: the result is false and entering is left to the caller. Mode
// 1, set by openItemShop, survives until playOnAfterContinue clears it. Other values serve for one
// entry: a 2 becomes 0 here and the screen goes live. The mode is a reference into the body, so
// the assignment changes the body itself.
bool PlayScreenBase::enterAgain()
{
    std::int32_t& mode = m_link->returnMode();
    if (mode == 0)
        return false;
    if (mode != 1)
        mode = 0;
    enterLive();
    return true;
}

void PlayScreenBase::enterLive()
{
    Layer::onEnter();
    PlayScreenLink::setLive(this);
}

void PlayScreenBase::onExit()
{
    // Must be read before publish(false), which can clear these pointers.
    const bool live = g_Data._pPuzzleLoop == this || g_Data._pPuzzleLoopQuest == this;
    publish(false);
    // The messages are reset only if this screen was live and no other has taken its place.
    // sceneWith publishes a new screen before the old one leaves, and a reset then would wipe the
    // new screen's messages.
    if (live && !g_Data._pPuzzleLoop && !g_Data._pPuzzleLoopQuest)
        g_MsgManager.Reset();
    PlayScreenLink::clearLive(this);
    Layer::onExit();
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
    // Starts on the first frame, until showPage picks the one for the level. Without the animation
    // the picture loaded from the file stays.
    if (Animation* pages = AnimationCache::instance().getAnimation("Pages"); pages && !pages->getFrames().empty())
        _pPage->setSpriteFrame(pages->getFrames().front().get());
    // The page label and the big picture texts share this point. A firstCentreFromTop of 111.5
    // gives 409 - 111.5 = 297.5.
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
    // The lives run down the left edge 40 apart, at y 435, 395, 355 and so on. They start hidden,
    // because updateLifePoint takes a hidden sprite as one that has still to pop in.
    for (std::size_t k = 0; k < _pLifeSprite.size(); ++k) {
        Sprite* life = frameOrFile("life.png");
        life->setRotation(35);
        life->setVisible(false);
        life->setPosition(Vec2(19, 435 - 40.0f * static_cast<float>(k)));
        _pBoardBatch->addChild(life, z);
        _pLifeSprite[k] = life;
    }
}

// Tutorials return before anything changes. Otherwise a new game sets the body idle even if
// nothing is written afterwards, since only play type 1 is kept, and only while savesNow() agrees.
// With no life left the saved-game flag is cleared instead of a game being stored.
void PlayScreenBase::SaveGame(bool newGame)
{
    if (_nStartKind == PLAY_START_TUTORIAL)
        return;
    if (newGame)
        m_link->setState(PZSTATE_IDLE);
    if (m_link->playType() != 1 || !savesNow())
        return;
    if (m_link->life() <= 0) {
        g_Data._bExistSaveGame = 0;
        g_Data.Save();
        return;
    }
    // Has to precede the body's save, so that what it changes in the body gets into the stored
    // copy.
    beforeKeepingGame();
    g_Data._bExistSaveGame = 1;
    m_link->save(g_Data._stSaveBody);
    g_Data.Save();
    MyData_SaveGame();
    ReadyGameInfo::sharedInstance()->saveData();
    log("Save Game = %d", m_link->resultState());
    log("Save Data = %d", m_link->state());
}

void PlayScreenBase::dropSavedGame()
{
    g_Data._bExistSaveGame = 0;
    MyData_SaveGame();
}

void PlayScreenBase::addBar(MenuLayerOnGameBase* bar)
{
    m_bar = bar;
    if (bar)
        addChild(bar, 10, TAG_MENU_ON_GAME);
}

// Whether or not the slot has a button, `then` runs after 0.5 s, so a chain of fades such as
// addInitialItem's goes on without a bar.
void PlayScreenBase::barFadeSlot(int slot, std::function<void()> then)
{
    Node* button = m_bar ? m_bar->getItemButton(slot) : nullptr;
    if (!button) {
        // No slot to show it on: go on after the fade's time all the same.
        runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create(std::move(then))));
        return;
    }
    button->setOpacity(0);
    button->runAction(Sequence::create(FadeIn::create(0.5f), CallFunc::create(std::move(then))));
}

// Deals one item and calls itself again when its fade ends. With 0 or 1 held it always deals. With
// 2 held, rand() % 10 must be 0, 1 or 2, a chance of about 3 in 10, and with 3 held it stops. So a
// bar that starts empty ends with two or three items. A screen no longer published breaks the
// chain.
void PlayScreenBase::addInitialItem()
{
    if (!isPublished())
        return;
    const int held = m_link->itemCount();
    if (held > 2 || (held == 2 && std::rand() % 10 > 2))
        return;
    m_link->makeRandomItem();
    updateItemAndEffect();
    play(WAV_ITEM_ADD);
    // The fade runs on the bar's button, and the weak reference lets the callback do nothing if
    // the screen has gone by then.
    WeakRef<PlayScreenBase> weak(this);
    barFadeSlot(m_link->itemCount() - 1, [weak] {
        if (PlayScreenBase* self = weak.get())
            self->addInitialItem();
    });
}

void PlayScreenBase::chancePopup()
{
    if (m_link->has(PZBODY_LOCKED) || _bItemMessage)
        return;
    play(WAV_TOUCH_01);
    hideHintArrows();
    chanceCover(true);
    setPause(PLAY_PAUSE_POPUP, true);
    // The cover and the pause are already on here, so a layer that can't be made is answered with
    // chanceEnd, which takes both back without spending a chance.
    _pChanceLayer = engine::create<ChanceLayer>();
    if (_pChanceLayer)
        addChild(_pChanceLayer);
    else
        chanceEnd(1, false);
}

// A chance is paid for only by result 0 together with `spent`. Any other ending just lifts the
// cover and the pause set by chancePopup.
void PlayScreenBase::chanceEnd(int result, bool spent)
{
    if (result == 0 && spent) {
        g_Data.ChanceSetNum(g_Data.ChanceGetNum() - 1);
        if (m_bar)
            m_bar->updateChanceNum();
    }
    chanceCover(false);
    _pChanceLayer = nullptr;
    setPause(PLAY_PAUSE_POPUP, false);
}

void PlayScreenBase::showHint()
{
    // The first arrow's tag tells that a hint is already showing, so asking again neither stacks
    // arrows nor repeats the sound.
    if (m_link->has(PZBODY_LOCKED) || _pEffectNode->getChildByTag(PlayEffects::kTagHintArrow))
        return;
    stHintArray hint;
    m_link->makeHint(hint);
    if (hint.count < 1) {
        log("ERROR NO HINT !");
        return;
    }
    if (m_effects->showHintArrows(hint))
        play(WAV_HINT);
}

void PlayScreenBase::openItemShop()
{
    // The mode is set only when the shop is really up. Otherwise enterAgain would take a later
    // entry for a return from it.
    if (PlayExits::openItemShop(*this, kContinueShopZOrder))
        m_link->returnMode() = 1;
}

void PlayScreenBase::leaveForMainMenu(int subLayerType)
{
    // Done first, so the saved-game flag is already 0 when the menu is created.
    dropSavedGame();
    PlayExits::openMainMenu(static_cast<SubLayerType>(subLayerType));
}

void PlayScreenBase::openItemUse(int index)
{
    setTouchEnabled(false);
    // In free use the index is itself the item's id. Otherwise it names a slot, and & 3 keeps it
    // within 0 to 3.
    const int item = g_Data._bFreeItemUse ? index : m_link->item(index & 3).m_sID;
    // The banner's text runs across the board's middle, where "START" may still be fading: it goes at once.
    while (getChildByTag(PlayEffects::kTagBmpText))
        removeChildByTag(PlayEffects::kTagBmpText);
    if (LayerItemUse* banner = engine::create<LayerItemUse>(index, item, m_link->effectCount())) {
        addChild(banner);
        return;
    }
    // No banner to end the use: apply it at once, as the banner's end would.
    itemBannerEnded(index);
}

// The texts are picked by distance from USEITEM_PAINTACTIVE, so the four result codes up to
// USEITEM_ALREADYACTIVE must stay consecutive and in the order of the array. Any other result
// shows nothing and gives false.
bool PlayScreenBase::refuseItem(int result)
{
    static const char* const kRefusals[] = {
        "You can not use this item with 'Paint On Stones'!", "You can not use this item with 'Crash Stone'!",
        "You can not use this item with 'Jump Swap'!", "You already use this item!"};
    if (result < USEITEM_PAINTACTIVE || result > USEITEM_ALREADYACTIVE)
        return false;
    LayerMessage::show(this, KLocalizedString(kRefusals[result - USEITEM_PAINTACTIVE]));
    return true;
}

void PlayScreenBase::doUseItem(int index)
{
    // The use comes before the save, so the stored game already counts the item as used.
    m_link->useItem(index);
    SaveGame(false);
}

void PlayScreenBase::updateItemAndEffect()
{
    PlayEffects::updateItemAndEffect(m_bar, *_pScorePanel, *m_link);
}

// The heart sound plays once per move count, though this may be called often. At 3 moves it
// sounds, a second call at 3 only keeps the pulse on, and at 2 it sounds again. stopWarning
// records the count at which the pulse ended: after a rise to 5 a fall back to 3 sounds anew,
// while a pulse stopped and resumed at 2 stays silent.
void PlayScreenBase::warningSpirit()
{
    const int moves = m_link->movesLeft();
    if (moves <= 3) {
        if (moves != _nWarnedMoves) {
            play(WAV_WARNING_HEART);
            _nWarnedMoves = moves;
        }
        m_effects->warningPulse(true);
    } else {
        stopWarning();
    }
}

void PlayScreenBase::stopPlay(bool failed)
{
    stopWarning();
    SoundManager::sharedSoundManager()->stopMusic();
    if (failed)
        play(WAV_LEVEL_FAILED);
}

void PlayScreenBase::playOnAfterContinue()
{
    if (m_bar)
        m_bar->updateChanceNum();
    // Result, lock and return mode are put right before the SaveGame at the end, so the stored
    // game is one that is being played on.
    m_link->setResultState(PZRESULT_PLAYING);
    m_link->clear(PZBODY_LOCKED);
    _pWarningBox->setVisible(true);
    m_link->returnMode() = 0;
    warningSpirit();
    updateSpirit();
    SaveGame(false);
}

void PlayScreenBase::showPage()
{
    _pPage->setVisible(true);
    // A fade or tint still running would overwrite the opacity and colour set next.
    _pPage->stopAllActions();
    _pPage->setOpacity(255);
    _pPage->setColor(Color3B::WHITE);
    Animation* pages = AnimationCache::instance().getAnimation("Pages");
    if (pages && !pages->getFrames().empty()) {
        const int n = static_cast<int>(pages->getFrames().size());
        // The second modulo brings a negative level into 0 to n - 1. With 5 frames, level 7 gives
        // 2, and level -1 gives (-1 + 5) % 5 = 4.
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
    // The body's count must already be lowered. With 2 lives left, index 2 is the third sprite,
    // the one just lost. The range check covers a count beyond the sprites.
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

// Sprites already showing are left alone, so repeated calls don't replay the pop. With 3 lives and
// all sprites hidden, they start to grow after 0, 0.5 and 1 s.
void PlayScreenBase::updateLifePoint(bool)
{
    const int lives = m_link->life();
    float delay = 0;
    for (int k = 0; k < static_cast<int>(_pLifeSprite.size()); ++k) {
        Sprite* life = _pLifeSprite[static_cast<std::size_t>(k)];
        if (k >= lives) {
            // A lost life that still has an action running, such as the break begun by lifeCrash,
            // is left to finish it.
            if (life->getNumberOfRunningActions() == 0)
                life->setVisible(false);
        } else if (!life->isVisible()) {
            // Made visible at scale 0 before its delay: nothing is seen yet, but another call
            // meanwhile won't start it twice.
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
    // The growth lasts 0.2 + 0.5 = 0.7 s and then removes the sprite, so a longer `look` would be
    // cut short.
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
    // The flash is lit only from 0.25 s to 0.31 s, early in the growth. Its sprite starts at
    // opacity 0, so nothing shows before that.
    burstOver(*this, spiritBurstAt(), true,
              Sequence::create(DelayTime::create(0.25f), FadeIn::create(0.05f), FadeOut::create(0.01f)));
}

// p1 and p2 are the cell's column and row. The rune takes its spirit look first, then its parts
// animate side by side: the glow closes in within 0.3 s, the rune swells until 0.6 s and the
// border until 0.65 s. Both swells stop at 1.2 and are set back to 1. The gather sound ends the
// border's sequence, so it needs a border.
void PlayScreenBase::makeSpiritCell(const tagLogicMsg& msg)
{
    const int x = static_cast<int>(msg.p1), y = static_cast<int>(msg.p2);
    Sprite* rune = m_board->rune(x, y);
    if (!rune || !m_link->cell(x, y))
        return;
    m_board->updateBoard_WithSpirit(x, y);
    if (Node* border = rune->getChildByTag(BoardView::kTagBorder)) {
        border->setScale(0.8f);
        border->runAction(Sequence::create(
            DelayTime::create(0.35f),
            Spawn::create(EaseElasticIn::create(ScaleTo::create(0.3f, 1.2f)), EaseIn::create(FadeIn::create(0.3f), 2)),
            CallFuncN::create([](Node* n) { n->setScale(1); }),
            CallFunc::create([] { SoundManager::sharedSoundManager()->playWav(WAV_GATHER_SPIRIT); })));
    }
    if (Node* glow = rune->getChildByTag(BoardView::kTagGlow)) {
        glow->setScale(2.5f);
        glow->setOpacity(0);
        glow->runAction(EaseExponentialIn::create(Spawn::create(FadeIn::create(0.3f), ScaleTo::create(0.3f, 1))));
    }
    rune->runAction(Sequence::create(DelayTime::create(0.4f), EaseElasticIn::create(ScaleTo::create(0.2f, 1.2f)),
                                     CallFuncN::create([](Node* n) { n->setScale(1); })));
}

// Called as each spirit lands, with the body's full count. If the swap began at 5 moves, 5 are
// shown and three spirits bring 8, the first landing shows "+3" and moves the base to 8, so the
// next two show no text. The counter itself climbs by one per landing, 6, 7, 8, and isn't raised
// past `moves`.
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

void PlayScreenBase::updateBoardSnow()
{
    if (!m_link->has(PZBODY_ICESTORM)) {
        removeBoardSnow();
        return;
    }
    auto add = [](Node& parent, const char* name, int tag, Vec2 anchor, Vec2 at) {
        // The tag marks a picture already in place, so the update can be repeated during a storm
        // without doubling the snow.
        if (parent.getChildByTag(tag))
            return;
        Sprite* snow = Sprite::createWithSpriteFrameName(name);
        if (!snow)
            snow = Sprite::create(name);
        if (!snow)
            return;
        snow->setAnchorPoint(anchor);
        snow->setPosition(at);
        parent.addChild(snow, 0, tag);
    };
    add(*_pScorePanel, "snow_01.png", kTagPanelSnow, Vec2(0, 0), Vec2(2, 9));
    add(*this, "snow_02.png", kTagSnowPictures[0], Vec2(0, 1), Vec2(1.5f, 488));
    add(*this, "snow_03.png", kTagSnowPictures[1], Vec2(0, 0), Vec2(16, 65));
    add(*this, "snow_04.png", kTagSnowPictures[2], Vec2(0, 0), Vec2(250, 123));
}

void PlayScreenBase::revealOpening()
{
    SoundManager::sharedSoundManager()->playMusic(MUSIC_02);
    updateBoardSnow();
    showSpirit();
    updateLifePoint(false);
    updateItemAndEffect();
    showPage();
}

// True means the message is dealt with. False leaves it to the caller, so a screen can handle its
// own messages beside these.
bool PlayScreenBase::handleSharedBoardMessage(const tagLogicMsg& msg)
{
    switch (msg.op) {
    case PZMSG_ITEMEFFECT:
        // changeTime() is a reference into the body, so this sets the body's own wait while the
        // board is redrawn.
        m_link->changeTime() = kChangeWait;
        m_board->updateBoard();
        return true;
    case PZMSG_ICESTORM:
        m_effects->makeSnowParticle();
        m_effects->makeSnowParticleRepeatForever();
        updateBoardSnow();
        return true;
    case PZMSG_CHANGEEND:
        // Only the classic body marks a swap that lays snow (1).
        play(WAV_RUNE_CHANGE);
        m_board->changeEnd();
        updateSpirit();
        updateNumberData();
        if (msg.p1 == 1)
            play(WAV_PENALTY_SNOW);
        return true;
    case PZMSG_MOVERESULT:
        // The praise is shown in any case, but its sound is held back once the game is no longer
        // in play.
        m_effects->showMoveResult(static_cast<int>(msg.p1), m_link->resultState() == PZRESULT_PLAYING);
        return true;
    default:
        return false;
    }
}

void PlayScreenBase::swapStarted()
{
    // The base from which countLandedMove measures the moves that this swap's spirits bring.
    _nMovesAtSwap = m_link->movesLeft();
    hideHintArrows();
    m_board->changeStart();
    updateSpirit();
}

// The box hidden here is shown again by playOnAfterContinue. The offer waits 1.5 s, which gives
// the picture text time on the board first.
void PlayScreenBase::offerContinueAfter(const char* picture)
{
    _pWarningBox->setVisible(false);
    m_effects->showBmpText(picture, 1, 0.5f, 1, 0, 2);
    scheduleOnce([this](float) { popUpContinue(); }, "popUpContinue", 1.5f);
}
