/*
 * Produces the floating texts, sparkles, spirits, particles, warnings and sounds that go with
 * play; it reads the rule body in one place and never changes it. init() stores the screen's nodes
 * and the board geometry and loads the fonts and the particle texture ahead of use. Short-lived
 * effects follow one pattern: create a node, hang it under the screen, the effect node or the
 * sprite batch, and run a sequence that ends by removing it. Two values are shared between calls:
 * _nTextCount spreads out texts shown together, and _bWarning records that the red pulse has been
 * asked for.
 */
#include "Classes/play/PlayEffects.h"

#include "Classes/data/ItemTable.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/play/ActionPageTurn.h"
#include "Classes/play/MenuLayerOnGameBase.h"
#include "Classes/play/PlayBody.h"
#include "Classes/play/RuneImages.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/label/LabelBMFont.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace engine;

namespace {
constexpr unsigned kGlOne = 1;
constexpr unsigned kGlSrcAlpha = 0x0302;
constexpr unsigned kGlOneMinusSrcAlpha = 0x0303;
constexpr const char* kTextFont = "runeMatch_str-hd.fnt";
constexpr const char* kSpiritFont = "number_spirit-hd.fnt";
constexpr const char* kParticlePicture = "particle_01.png";

struct Rating
{
    int n; ///< the count or threshold the text stands for
    const char* text;
    int wav;
};

/// The tuple text and sound of a number of lines of one colour (2 or more).
Rating tupleOf(int lines)
{
    static constexpr Rating kTuples[] = {{2, "Double", WAV_CROSS_02},
                                         {3, "Triple", WAV_CROSS_03},
                                         {4, "Quadruple", WAV_CROSS_04},
                                         {5, "Quintuple", WAV_CROSS_05}};
    for (const Rating& r : kTuples)
        if (r.n == lines)
            return r;
    // Six lines or more end here. So would anything below 2, which is why callers must check the
    // lower limit first.
    return {6, "Great", WAV_CROSS_06};
}

/// The combo text and sound of a combo count (2 or more).
Rating comboOf(int combo)
{
    static constexpr const char* kTexts[] = {"1 combo", "2 combo", "3 combo", "4 combo", "5 combo",
                                             "6 combo", "7 combo", "8 combo", "9 combo", "10 combo"};
    // The wording is one behind the count: 2 reads "1 combo" from index 0 and 11 reads "10 combo"
    // from index 9, the last entry. From 12 on there is one text for all, and a count below 2
    // would index before the table.
    if (combo >= 12)
        return {combo, "ultra combo", WAV_COMBO_07};
    // A count of 2 takes WAV_COMBO_01 and each further one the next id, up to a count of 7; from 8
    // on the sound stays the same. This needs the combo sounds to have consecutive ids.
    const int wav = combo >= 8 ? WAV_COMBO_07 : WAV_COMBO_01 + (combo - 2);
    return {combo, kTexts[combo - 2], wav};
}

void playWav(int wav)
{
    SoundManager::sharedSoundManager()->playWav(wav);
}

struct SpiritSlot
{
    // dx and dy are the offset from the stone's centre, b is the extra wait before the spirit
    // flies off, and s is added to its flight time. In the layout for two, the second spirit
    // leaves 0.2 seconds later and flies 0.1 seconds less.
    float dx, dy, b, s;
};

/// Offsets, delays and time shifts of the spirits of one gathered stone, for 1 to 7 spirits.
std::vector<SpiritSlot> spiritLayout(int n)
{
    switch (n) {
    case 1:
        return {{0, 0, 0, 0}};
    case 2:
        return {{-17, 0, 0, 0}, {17, 0, 0.2f, -0.1f}};
    case 3:
        return {{-23, 0, 0.2f, -0.1f}, {23, 0, 0.4f, -0.2f}, {0, 0, 0, 0}};
    case 4:
        return {{-22, 0, 0, 0}, {22, 0, 0.15f, -0.1f}, {0, -22, 0.3f, -0.2f}, {0, 22, 0.45f, -0.3f}};
    case 5:
        return {
            {-24, 0, 0.15f, -0.1f}, {24, 0, 0.3f, -0.2f}, {0, -24, 0.45f, -0.3f}, {0, 24, 0.6f, -0.4f}, {0, 0, 0, 0}};
    case 6:
        return {{-21, 12, 0, 0},         {0, 21, 0.13f, -0.1f},  {21, 12, 0.26f, -0.2f},
                {21, -12, 0.39f, -0.3f}, {0, -21, 0.52f, -0.4f}, {-21, -12, 0.65f, -0.5f}};
    case 7:
        return {{-24, 13, 0.11f, -0.1f},
                {0, 24, 0.22f, -0.2f},
                {24, 13, 0.33f, -0.3f},
                {24, -13, 0.44f, -0.4f},
                {0, -24, 0.55f, -0.5f},
                {-24, -13, 0.66f, -0.6f},
                {0, 0, 0, 0}};
    default:
        break;
    }
    // Eight or more: a column, the first below the centre and the rest from the top down.
    std::vector<SpiritSlot> column{{0, -10.0f * static_cast<float>(n), 0, 0}};
    // For 8 spirits the first is at -80 and these seven run from 60 down to -60, so all stand 20
    // apart and no two share a place.
    for (int k = 0; k < n - 1; ++k)
        column.push_back({0, 10.0f * static_cast<float>(n) - 20.0f * static_cast<float>(k + 1), 0, 0});
    return column;
}

// The look both snows share: white flakes that fade out over their life. The callers choose
// amount, duration, direction and the area the flakes start from.
ParticleSystem* snowSystem(Texture2D* texture, unsigned total, float rate, float duration, Vec2 gravity, float speed,
                           float speedVar, float life, Vec2 position, Vec2 posVar)
{
    ParticleSystem* snow = ParticleSystem::createWithTotalParticles(total);
    snow->setTexture(texture);
    snow->setEmissionRate(rate);
    snow->setAngle(0);
    snow->setAngleVar(5);
    snow->setBlendFunc(BlendFunc{kGlOne, kGlOneMinusSrcAlpha});
    snow->setDuration(duration);
    snow->setStartColor(Color4F{1, 1, 1, 1});
    snow->setStartColorVar(Color4F{0, 0, 0, 0});
    snow->setEndColor(Color4F{1, 1, 1, 0});
    snow->setEndColorVar(Color4F{0, 0, 0, 0});
    snow->setStartSize(10);
    snow->setStartSizeVar(5);
    snow->setEndSize(10);
    snow->setEndSizeVar(5);
    snow->setGravity(gravity);
    snow->setRadialAccel(0);
    snow->setRadialAccelVar(1);
    snow->setSpeed(speed);
    snow->setSpeedVar(speedVar);
    snow->setTangentialAccel(0);
    snow->setTangentialAccelVar(1);
    snow->setLife(life);
    snow->setLifeVar(15);
    snow->setPosition(position);
    snow->setPosVar(posVar);
    return snow;
}
} // namespace

PlayEffects* PlayEffects::create(const Parts& parts, BoardGeometry geometry)
{
    return engine::create<PlayEffects>(parts, geometry);
}

bool PlayEffects::init(const Parts& parts, BoardGeometry geometry)
{
    if (!Node::init())
        return false;
    m_parts = parts;
    m_geometry = geometry;
    preloadPictures();
    return true;
}

void PlayEffects::preloadPictures()
{
    // Loaded with the screen, behind its fade: the first crash of a colour would otherwise read its font's page.
    for (int colour = 0; colour < kRuneColors; ++colour)
        LabelBMFont::preload(RuneImages::manaFont(colour));
    LabelBMFont::preload(kTextFont);
    LabelBMFont::preload(kSpiritFont);
    // Kept in a member so that both snows and the sparks of each spirit share one texture.
    m_particleTexture.reset(TextureCache::instance().addImage(kParticlePicture));
}

// Shows a sprite frame over the screen after d seconds, holds it for b and fades it out over c.
// With e equal to 1 it falls from y 500 to the text centre and bounces, always in 0.7 seconds;
// otherwise it grows in place over a seconds. An unknown frame shows nothing.
void PlayEffects::showBmpText(const std::string& frame, float a, float b, float c, float d, int e)
{
    Sprite* text = Sprite::createWithSpriteFrameName(frame);
    if (!text)
        return;
    ActionInterval* arrive = nullptr;
    if (e == 1) {
        text->setPosition(Vec2(160, 500));
        arrive =
            Sequence::create(DelayTime::create(d), EaseBounceOut::create(MoveTo::create(0.7f, m_parts.textCentre)));
    } else {
        text->setPosition(m_parts.textCentre);
        text->setScale(0);
        arrive = Sequence::create(DelayTime::create(d), EaseElasticOut::create(ScaleTo::create(a, 1)));
    }
    m_parts.screen->addChild(text, 2, kTagBmpText);
    text->runAction(Sequence::create(arrive, DelayTime::create(b), FadeOut::create(c), RemoveSelf::create()));
}

void PlayEffects::showText(const std::string& text, int colour, float x, float y)
{
    // The colour only decides whether the text appears, since all texts use the same font.
    if (!RuneImages::isColour(colour))
        return;
    LabelBMFont* label = LabelBMFont::create(text, kTextFont);
    if (!label)
        return;
    // Counts the texts still on show, so that a new one is placed lower and starts later than
    // those before it. With two showing, the third sits 60 below its cell and starts after 0.45
    // seconds. endShowText() takes the count back.
    const int n = ++_nTextCount;
    label->setPosition(m_geometry.centre(x, y) - Vec2(0, 30.0f * static_cast<float>(n - 1)));
    label->setScale(0);
    m_parts.effectNode->addChild(label, 3);
    label->runAction(Sequence::create(DelayTime::create(0.15f * static_cast<float>(n)),
                                      Spawn::create(EaseElasticOut::create(ScaleTo::create(1, 1)),
                                                    EaseElasticOut::create(MoveBy::create(1, Vec2(0, 25)))),
                                      CallFuncN::create(this, &PlayEffects::endShowText)));
}

void PlayEffects::endManaIncome(Node* label)
{
    if (label)
        label->removeFromParent();
}

void PlayEffects::endStarAni(Node* star)
{
    if (star)
        star->removeFromParent();
}

void PlayEffects::endShowHint(Node* arrow)
{
    if (arrow)
        arrow->removeFromParent();
}

void PlayEffects::endShowText(Node* label)
{
    if (label)
        label->removeFromParent();
    // Must run once for each text shown, or later texts would keep starting lower and later. The
    // count never goes below 0.
    _nTextCount = std::max(_nTextCount - 1, 0);
}

void PlayEffects::manaIncome(int amount, int colour, float x, float y)
{
    if (!RuneImages::isColour(colour))
        return;
    LabelBMFont* label = LabelBMFont::create(std::to_string(amount), RuneImages::manaFont(colour));
    if (!label)
        return;
    Vec2 at = m_geometry.centre(x, y);
    // Numbers of three digits or more are wide enough to cross the edge of the 320 wide screen
    // near the outer columns, so their centre is kept between 50 and 270. Shorter ones stay over
    // their cell.
    if (amount > 99)
        at.x = std::clamp(at.x, 50.0f, 270.0f);
    label->setPosition(at);
    label->setOpacity(0);
    label->setScale(0.6f);
    m_parts.effectNode->addChild(label, 1);
    label->runAction(Sequence::create(
        Spawn::create(EaseElasticOut::create(FadeIn::create(0.4f)), EaseElasticOut::create(ScaleTo::create(0.7f, 1)),
                      EaseElasticOut::create(MoveBy::create(0.7f, Vec2(0, 40)))),
        MoveBy::create(0.7f, Vec2(0, 50)), CallFuncN::create(this, &PlayEffects::endManaIncome)));
    // The five stars form a zigzag up the number's path. Each starts 15 higher and 0.2 seconds
    // later than the one before, and sinks 7 less.
    showStarAni(colour, -58, at.x, at.y, 0);
    showStarAni(colour, -51, at.x - 16, at.y + 15, 0.2f);
    showStarAni(colour, -44, at.x + 17, at.y + 30, 0.4f);
    showStarAni(colour, -37, at.x - 10, at.y + 45, 0.6f);
    showStarAni(colour, -30, at.x + 8, at.y + 60, 0.8f);
}

void PlayEffects::showStarAni(int colour, float drift, float x, float y, float delay)
{
    // Only colours 1 to 4 have a sparkle of their own here; the others share one picture.
    const bool own = colour >= 1 && colour <= 4;
    Sprite* star = Sprite::createWithSpriteFrameName(own ? RuneImages::sparkle(colour) : "shining_y.png");
    if (!star)
        return;
    star->setPosition(Vec2(x, y));
    star->setOpacity(0);
    // Additive blending, so overlapping stars brighten one another and the board beneath.
    star->setBlendFunc(BlendFunc{kGlOne, kGlOne});
    m_parts.batch->addChild(star, 2, kTagSparkle);
    // Movement and flicker run side by side, and the movement decides the star's life of 1.2
    // seconds. Six flickers of 0.2 seconds also take 1.2, but they start after the delay: with a
    // delay of 0.8 only two are seen before the star is removed.
    star->runAction(
        Sequence::create(MoveBy::create(1.2f, Vec2(0, drift)), CallFuncN::create(this, &PlayEffects::endStarAni)));
    star->runAction(Sequence::create(DelayTime::create(delay),
                                     Repeat::create(Sequence::create(FadeIn::create(0.1f), FadeOut::create(0.1f)), 6)));
}

bool PlayEffects::showHintArrows(const stHintArray& hint)
{
    if (hint.count < 1)
        return false;
    auto arrow = [this](const stHintArray::Entry& move, int tag) {
        Sprite* sprite = Sprite::create();
        // Anchored at the middle of its lower edge, the arrow turns about the cell the move starts
        // from and reaches away from it.
        sprite->setAnchorPoint(Vec2(0.5f, 0));
        sprite->setPosition(m_geometry.centre(move.x1, move.y1));
        sprite->setRotation(static_cast<float>(move.angle));
        const int dx = move.x2 - move.x1, dy = move.y2 - move.y1;
        // A step to a straight neighbour gives 1 and keeps the normal length. A diagonal gives 1 +
        // 1 = 2 and is stretched by 1.4, close to the square root of 2, to reach the farther cell.
        if (dx * dx + dy * dy >= 2)
            sprite->setScale(1, 1.4f);
        m_parts.effectNode->addChild(sprite, 0, tag);
        if (Animation* anim = AnimationCache::instance().getAnimation("hintArrow"))
            sprite->runAction(Sequence::create(Repeat::create(Animate::create(anim), 12),
                                               CallFuncN::create(this, &PlayEffects::endShowHint)));
    };
    arrow(hint.entry[0], kTagHintArrow);
    // A second arrow still showing from an earlier hint is left to finish, and no other is laid
    // over it.
    if (hint.count > 1 && !m_parts.effectNode->getChildByTag(kTagHintArrow2))
        arrow(hint.entry[1], kTagHintArrow2);
    return true;
}

// --- spirits -----------------------------------------------------------------------------------------------------

void PlayEffects::gatherSpirit(int n, int x, int y, int colour, const SpiritHooks& hooks)
{
    const Vec2 centre = m_geometry.centre(static_cast<float>(x), static_cast<float>(y));
    // Every spirit gets the same hooks, so a stone that gives three spirits calls setOff and
    // landed three times.
    for (const SpiritSlot& slot : spiritLayout(n))
        makeSpiritAni(centre + Vec2(slot.dx, slot.dy), colour, slot.b, slot.s, hooks);
}

void PlayEffects::makeSpiritAni(Vec2 position, int colour, float b, float s, const SpiritHooks& hooks)
{
    // An invalid colour, like a missing frame below, ends the call without running setOff or
    // landed, so a caller can't rely on them for such a spirit.
    if (!RuneImages::isColour(colour))
        return;
    Sprite* spirit = Sprite::createWithSpriteFrameName(RuneImages::glow(colour, 5));
    if (!spirit)
        return;
    spirit->setPosition(position);
    spirit->setBlendFunc(BlendFunc{kGlOne, kGlOne});
    m_parts.batch->addChild(spirit);
    // Asked once, when the spirit is made. A target that moves later is not followed; without the
    // hook a fixed point near the top left is used.
    const Vec2 target = hooks.target ? hooks.target() : Vec2(31, 534);

    ParticleSystem* sparks = ParticleSystem::createWithTotalParticles(150);
    sparks->setTexture(m_particleTexture.get());
    // 150 particles with a life of 0.4 seconds make 375 a second, enough to keep the system full.
    sparks->setEmissionRate(375);
    sparks->setAngle(90);
    sparks->setAngleVar(360);
    sparks->setBlendFunc(BlendFunc{kGlSrcAlpha, kGlOne});
    sparks->setDuration(1.5f);
    sparks->setGravity(Vec2(0, 0));
    sparks->setStartColor(Color4F{1, 0, 0.05f, 0});
    sparks->setStartColorVar(Color4F{0, 0, 0, 0});
    sparks->setEndColor(Color4F{1, 1, 0, 1});
    sparks->setEndColorVar(Color4F{0, 0, 0, 0});
    sparks->setStartSize(19.63f);
    sparks->setStartSizeVar(10);
    sparks->setEndSize(10);
    sparks->setEndSizeVar(10);
    sparks->setRadialAccel(-250);
    sparks->setRadialAccelVar(20);
    sparks->setSpeed(113);
    sparks->setSpeedVar(10);
    sparks->setTangentialAccel(50);
    sparks->setTangentialAccelVar(0);
    sparks->setLife(0.4f);
    sparks->setLifeVar(1);
    sparks->setPosition(position);
    sparks->setPosVar(Vec2(6, 6));
    m_parts.effectNode->addChild(sparks);
    // The sparks trail the spirit. It hops for 4 x 0.08 = 0.32 seconds before its wait b, while
    // they wait b + 0.5, and their flight is 0.1 longer, so they set off 0.18 and arrive 0.28
    // seconds after it. The final 2 seconds let the last particles die out before the system is
    // removed.
    sparks->runAction(Sequence::create(DelayTime::create(b + 0.5f), MoveTo::create(s + 0.4f, target),
                                       DelayTime::create(2), RemoveSelf::create()));

    // The actions run long after this call returns, when the hooks reference may no longer be
    // valid, so the lambdas capture copies.
    auto setOff = hooks.setOff;
    auto landed = hooks.landed;
    spirit->runAction(Sequence::create(MoveBy::create(0.08f, Vec2(0, 6)), MoveBy::create(0.08f, Vec2(0, -4)),
                                       MoveBy::create(0.08f, Vec2(0, 6)), MoveBy::create(0.08f, Vec2(0, -4)),
                                       DelayTime::create(b), CallFunc::create([setOff] {
                                           if (setOff)
                                               setOff();
                                       }),
                                       MoveTo::create(s + 0.3f, target), CallFuncN::create([landed](Node* node) {
                                           // The spirit leaves the batch before landed() is
                                           // called, so the hook no longer finds it there.
                                           node->removeFromParent();
                                           if (landed)
                                               landed();
                                       })));
}

void PlayEffects::showTextSpirit(int amount)
{
    // A number and plus sign still showing from an earlier call are taken away first, so quick
    // gains replace one another instead of overlapping.
    m_parts.screen->removeChildByTag(kTagSpiritText);
    m_parts.screen->removeChildByTag(kTagSpiritPlus);
    // Number and plus sign move alike: both appear after 0.3 seconds, drop by 25, wait, then rise
    // by 65 and vanish. Only the wait differs, so the plus sign starts to rise 0.1 seconds before
    // the number.
    auto animate = [](Node& node, float hold) {
        node.runAction(Sequence::create(
            DelayTime::create(0.3f), FadeIn::create(0.01f),
            Spawn::create(EaseElasticOut::create(ScaleTo::create(0.5f, 1)),
                          EaseElasticOut::create(MoveBy::create(0.5f, Vec2(0, -25)))),
            DelayTime::create(hold), EaseElasticOut::create(MoveBy::create(0.5f, Vec2(0, 65))), RemoveSelf::create()));
    };
    if (LabelBMFont* label = LabelBMFont::create(std::to_string(amount), kSpiritFont)) {
        // Above 10 the number is centred 10 further right, which keeps the wider text away from
        // the plus sign at x 47.
        label->setPosition(Vec2(amount > 10 ? 80.0f : 70.0f, 561));
        label->setOpacity(0);
        m_parts.screen->addChild(label, 3, kTagSpiritText);
        animate(*label, 0.6f);
    }
    if (Sprite* plus = Sprite::createWithSpriteFrameName("number_spirit_plus.png")) {
        plus->setPosition(Vec2(47, 556));
        plus->setOpacity(0);
        m_parts.screen->addChild(plus, 3, kTagSpiritPlus);
        animate(*plus, 0.5f);
    }
}

// --- warnings and snow -------------------------------------------------------------------------------------------

void PlayEffects::warningPulse(bool warn)
{
    // The red pulse and the green flash share this one sprite, so each sets up colour, scale and
    // opacity afresh when it starts.
    Sprite* box = m_parts.warningBox;
    if (!box)
        return;
    if (!warn) {
        // Stops the box only if the pulse had been asked for. A green flash running without it is
        // thus not cut short by a call with warn false.
        if (_bWarning) {
            box->stopAllActions();
            box->setVisible(false);
        }
        _bWarning = false;
        return;
    }
    // Repeated calls don't restart a running pulse. If a green flash holds the box, only the flag
    // is set now, and a later call starts the pulse once the flash is over.
    if (box->getNumberOfRunningActions() == 0) {
        box->setVisible(true);
        box->setOpacity(10);
        box->setScale(4.2f);
        box->setColor(Color3B{255, 0, 0});
        box->setPosition(Vec2(160, 284));
        box->setTag(kTagWarning);
        box->runAction(RepeatForever::create(EaseIn::create(FadeOut::create(1.116f), 2)));
    }
    _bWarning = true;
}

void PlayEffects::warningPoisonInstant(bool always, std::function<void()> after)
{
    Sprite* box = m_parts.warningBox;
    // While the red warning is on, the flash is shown only if always is true. When it is skipped
    // here, after() is not called either.
    if (!box || (_bWarning && !always))
        return;
    // This also ends a red pulse but leaves _bWarning set. After the flash the box has no action
    // left, so the next warningPulse(true) starts the red again.
    box->stopAllActions();
    box->setVisible(true);
    box->setOpacity(10);
    box->setScale(4.2f);
    box->setPosition(Vec2(160, 284));
    box->setTag(kTagWarning);
    box->setColor(Color3B{0, 255, 0});
    box->runAction(Sequence::create(EaseIn::create(FadeOut::create(0.5f), 2),
                                    CallFuncN::create([after = std::move(after)](Node* node) {
                                        warningSpiritInstantEnd(*node);
                                        if (after)
                                            after();
                                    })));
}

void PlayEffects::warningSpiritInstantEnd(Node& box)
{
    // Removes the green tint along with hiding the box, so the sprite is left in its plain colour.
    box.setColor(Color3B::WHITE);
    box.setVisible(false);
}

void PlayEffects::makeSnowParticle()
{
    // At most one burst exists at a time; a new one replaces the old.
    m_parts.screen->removeChildByTag(kTagSnowBurst);
    // Up to 1000 flakes within 2 seconds, thrown to the right from a strip along the left edge, x
    // 1 give or take 20, over the height from 0 to 958.
    m_parts.screen->addChild(
        snowSystem(m_particleTexture.get(), 1000, 1000, 2, Vec2(50, -100), 250, 220, 1, Vec2(1, 479), Vec2(20, 479)), 0,
        kTagSnowBurst);
}

void PlayEffects::makeSnowParticleRepeatForever()
{
    m_parts.screen->removeChildByTag(kTagSnowSteady);
    // Light snow without end: 15 flakes a second from a line at y 500 that reaches well past both
    // sides of the screen, drawn down by a weak gravity. The cap of 30 flakes matches 15 a second
    // with a mean life of 2 seconds.
    m_parts.screen->addChild(snowSystem(m_particleTexture.get(), 30, 15, ParticleSystem::kDurationInfinity,
                                        Vec2(0, -30), 60, 47, 2, Vec2(160, 500), Vec2(400, 0)),
                             0, kTagSnowSteady);
}

void PlayEffects::showCrashColour(int colour, Vec2 at, int lines, int combo, float mana)
{
    // The mana is cut to a whole number before it is multiplied, so 3.7 shows as 300, not 370. The
    // point is in board cells, which manaIncome() and showText() turn into screen positions.
    if (lines > 0)
        manaIncome(static_cast<int>(mana) * 100, colour, at.x, at.y);
    playWav(WAV_MATCHED);
    if (lines >= 2) {
        const Rating tuple = tupleOf(lines);
        showText(tuple.text, colour, at.x, at.y);
        playWav(tuple.wav);
    }
    // If a tuple text was shown just before, this one is placed 30 lower and starts 0.15 seconds
    // later through _nTextCount, so both can be read.
    if (combo >= 2) {
        playWav(WAV_MATCHED);
        const Rating rating = comboOf(combo);
        showText(rating.text, colour, at.x, at.y);
        playWav(rating.wav);
    }
}

void PlayEffects::showMoveResult(int mana, bool withSound)
{
    // Ordered from the highest threshold down, because the loop stops at the first one reached: 20
    // misses 32, meets 16 and gives "excellent". Below 8 nothing is shown or played.
    static constexpr Rating kPraise[] = {
        {32, "amazing", WAV_AMAZING}, {16, "excellent", WAV_EXCELLENT}, {8, "good", WAV_GOOD}};
    for (const Rating& praise : kPraise) {
        if (mana < praise.n)
            continue;
        showText(praise.text, 0, 2.0f, 1.0f);
        if (withSound)
            playWav(praise.wav);
        return;
    }
}

void PlayEffects::lifeCrash(Sprite& life, float delay)
{
    // Undoes what an earlier run may have left: its remaining actions, a changed scale, or the
    // hidden state in which the sequence below ends.
    life.stopAllActions();
    life.setScale(1);
    life.setVisible(true);
    // If the animation is not in the cache, a one second wait takes its place, so the life is
    // still hidden at the end.
    Animation* crash = AnimationCache::instance().getAnimation("lifeCrash");
    life.runAction(Sequence::create(
        DelayTime::create(delay), CallFunc::create([] { playWav(WAV_LIFE_DOWN); }),
        crash ? static_cast<FiniteTimeAction*>(Animate::create(crash)) : DelayTime::create(1), Hide::create()));
}

void PlayEffects::updateItemAndEffect(MenuLayerOnGameBase* bar, Node& panel, PlayBody& body)
{
    for (int slot = 0; slot < kItemSlots; ++slot) {
        const stItemSlot item = body.item(slot);
        // Only the item slots need the bar; without one, the effect icons on the panel are still
        // brought up to date.
        if (bar)
            bar->setItem(slot, item.m_sID, item.m_cUses);
    }
    // Limits the count to the places on the panel, whatever the body reports.
    const int count = std::clamp(body.effectCount(), 0, kMaxEffects);
    for (int j = 0; j < count; ++j) {
        const std::string frame = byItemImage(g_effectImageName, g_Data.GetItemImageID(body.effectItem(j)));
        if (frame.empty())
            continue;
        // Icons are found again by their tag, so one is created only the first time its place is
        // used and afterwards just changes its picture. The places start at x 91.5 and lie 16
        // apart: 91.5, 107.5 and so on.
        auto* icon = dynamic_cast<Sprite*>(panel.getChildByTag(kTagEffectIcon + j));
        if (!icon) {
            icon = Sprite::create();
            icon->setScale(0.3f);
            icon->setPosition(Vec2(91.5f + 16.0f * static_cast<float>(j), 36.5f));
            panel.addChild(icon, 0, kTagEffectIcon + j);
        }
        icon->setSpriteFrame(frame);
    }
    // Clears the places past the current count, where effects that have ended may have left icons.
    for (int j = count; j < kMaxEffects; ++j)
        panel.removeChildByTag(kTagEffectIcon + j);
}

// Draws the page into a texture of the screen's size and curls that picture away instead of the
// page itself. The caller owns the texture reference and must pass the same one each time, so the
// previous sheet can be taken off the screen. ended must hold a function, as it is called without
// a check.
void PlayEffects::turnPage(Node& screen, Sprite& page, RefPtr<RenderTexture>& texture, std::function<void()> ended)
{
    if (texture)
        texture->removeFromParent();
    texture = RefPtr<RenderTexture>(RenderTexture::create(320, 568));
    Sprite* sheet = texture->getSprite();
    sheet->setAnchorPoint(Vec2(0.5f, 0.5f));
    sheet->setPosition(Vec2(160, 284));
    sheet->setBlendFunc(BlendFunc{kGlOne, kGlOneMinusSrcAlpha});
    screen.addChild(texture.get(), 1);
    // The page may be partly faded at this point; it has to be opaque while it is drawn, or the
    // turning sheet would be see-through.
    page.setOpacity(255);
    texture->beginWithClear(0, 0, 0, 0);
    texture->visitNode(&page);
    texture->end();
    page.setColor(Color3B::WHITE);
    if (ActionPageTurn* turn = ActionPageTurn::create(Size(15, 15), 0.5f))
        sheet->runAction(Sequence::create(turn, CallFunc::create(std::move(ended))));
    else
        ended();
}

void PlayEffects::endPageTurn(RenderTexture* texture)
{
    if (!texture)
        return;
    // Drops the grid the turn bent the sheet with and hides the texture. It stays attached to the
    // screen until the next turnPage() replaces it.
    texture->getSprite()->setGrid(nullptr);
    texture->setVisible(false);
}
