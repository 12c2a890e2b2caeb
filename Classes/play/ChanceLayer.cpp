/*
 * Builds an in-game shop of a column of option buttons and a detail panel that slides in beside
 * it. A tap on a priced option stores its tag, and that tag then decides the panel's texts, the
 * item used and the price taken. Whether a purchase may go ahead is tested when the panel fills
 * and again at the use button, each time from the live gold, gem and chance counts. The hint, the
 * back tap and a completed purchase all leave through `endLayer`, which reports once to the live
 * play screen and then removes the layer. `onEnter` must run before the first slide, since it
 * records the panel's resting position.
 */
#include "Classes/play/ChanceLayer.h"

#include "Classes/data/GameStat.h"
#include "Classes/data/ItemTable.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/play/PlayScreenLink.h"
#include "Classes/rules/PuzzleBodyTypes.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {

// A name of its own: inside the layer, the base layer's kSlideSeconds (0.15 s) would hide one named alike.
constexpr float kChanceSlideSeconds = 0.2f;
constexpr float kSlideEase = 3;
// Shared by both slides: the column starts this far from its place along y, the panel along x.
constexpr float kSlideDistance = 20;
const Color3B kBrown{130, 73, 47};
const Color3B kPurse{120, 0, 0};

// Callers use the result unchecked, so the login info must already hold a game stat when the layer
// is built.
GameStat* stat()
{
    return LoginInfo::sharedInstance()->getGameStat();
}

// One localized text can hold several pieces parted by newlines; `n` picks the piece.
std::string token(const std::string& key, int n)
{
    return StringUtil::getStringTok(KLocalizedString(key), "\n", n);
}

// An unknown frame name or a null sprite changes nothing, so the sprite keeps the picture it had.
void setFrame(Sprite* sprite, const char* frame)
{
    if (SpriteFrame* found = SpriteFrameCache::instance().getSpriteFrameByName(frame); found && sprite)
        sprite->setSpriteFrame(found);
}

// The mode is tested first, so mission data is read in quest mode only. A quest without a mission
// counts as untimed and gets the moves bonus.
bool timedQuestStage()
{
    const ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    if (ready->getGameMode() != GAMEMODE_QUEST)
        return false;
    const MissionInfo* mission = ready->getMissionInfo();
    return mission && mission->getLimitMode() == LIMIT_TIME;
}

} // namespace

bool ChanceLayer::init()
{
    if (!MenuLayerBase::init())
        return false;
    // Must be settled before `addColumn`, because the bonus button takes its icon and its label
    // from this mode.
    m_bonusMode = timedQuestStage() ? kBonusTime : kBonusMoves;
    addMask();
    addColumn();
    addPanel();
    m_panel->stopAllActions();
    // The panel is built complete but stays dimmed and hidden, with no option selected, until the
    // first tap on a priced button runs `slideOn`.
    setChildrenOpacity(m_panel, kDimmedOpacity);
    m_selected = 0;
    if (m_marker)
        m_marker->setVisible(false);
    m_panel->setVisible(false);
    return true;
}

void ChanceLayer::addMask()
{
    // Lies at order 0, beneath the column and the panel at order 1, and carries `btnBack`, which
    // closes the layer without a purchase.
    addChild(createScreenMask(0, bind(&ChanceLayer::btnBack)), 0);
}

void ChanceLayer::addColumn()
{
    m_column = Node::create();
    m_column->setPosition({5, 70});
    addChild(m_column, 1);
    addSpriteFrame("chance_btn_bg.png", {0, 0}, {0, 0}, 0, m_column);
    m_columnMenu = Menu::create();
    // With the menu at the column's origin, button positions and marker positions share one
    // coordinate system; `btnClick` relies on this when it copies one to the other.
    m_columnMenu->setPosition({0, 0});
    m_column->addChild(m_columnMenu, 1);
    if (MenuItemSprite* hint =
            createMenuItemSprite("btn_chance_hint.png", &ChanceLayer::btnClick, {0.5f, 0.5f}, {33, 17.5f})) {
        hint->setTag(kTagHint);
        m_columnMenu->addChild(hint);
    }
    addPurchaseButtons();
    m_marker = addSpriteFrame("chance_icon_selected.png", {0.5f, 0.5f}, {0, 0}, 2, m_column);
}

// The affordability colours are worked out once, at build time. Nothing refreshes them later, as a
// purchase closes the layer.
void ChanceLayer::addPurchaseButtons()
{
    const int gold = stat()->getGoldCount();
    const bool gems = stat()->getGemCount() >= 1;
    const bool time = m_bonusMode == kBonusTime;
    // The bonus row has price 0 because it costs one gem, not gold; the loop below writes "1" for
    // it and tests the gem count instead.
    const struct
    {
        int tag;
        const char* icon;
        const char* name;
        int price;
    } rows[] = {{kTagCrash, "chance_icon_crash.png", "x1", m_crashPrice},
                {kTagScore, "chance_icon_score.png", "x1", m_scorePrice},
                {kTagPaint, "chance_icon_paint.png", "x1", m_paintPrice},
                {kTagBonus, time ? "chance_icon_time.png" : "chance_icon_spirit.png", time ? "+14s" : "+7", 0}};
    float y = 50;
    for (const auto& row : rows) {
        const bool gem = row.tag == kTagBonus;
        const std::string price = gem ? "1" : StringUtil::getCommaNumber(row.price, ',');
        const bool affordable = gem ? gems : gold >= row.price;
        MenuItemSprite* button = createMenuItem(row.icon, &ChanceLayer::btnClick, {0.5f, 0.5f}, {32, y}, row.name,
                                                price, gem && time ? 14 : 16, gem, affordable);
        if (button) {
            button->setTag(row.tag);
            m_columnMenu->addChild(button);
        }
        // The four buttons stand at y 50, 88, 126 and 164, clear of the hint at 17.5.
        y += 38;
    }
}

// An option that can't be paid for only gets a red price. Its button still works, so a tap opens
// the panel, where the refusal is spelled out.
MenuItemSprite* ChanceLayer::createMenuItem(const std::string& iconFrame, void (ChanceLayer::*fn)(Ref*), Vec2 anchor,
                                            Vec2 position, const std::string& name, const std::string& price,
                                            float fontSize, bool gem, bool affordable)
{
    MenuItemSprite* button =
        createMenuItemSprite(gem ? "chance_icon_bg_gem.png" : "chance_icon_bg_gold.png", fn, anchor, position);
    if (!button)
        return nullptr;
    // Icon and labels become children of the button's normal image, so their coordinates count
    // from that image and they move with it.
    Node* face = button->getNormalImage();
    addSpriteFrame(iconFrame, {0, 0}, {4, 12}, 0, face);
    addLabelTTF(name, fontSize, Color3B{255, 255, 255}, {0.5f, 0}, {40, 14}, 1, face);
    addLabelTTF(price, 8, affordable ? Color3B{255, 204, 0} : Color3B{255, 0, 0}, {0.5f, 0}, {gem ? 39.0f : 31.0f, 3},
                1, face);
    return button;
}

void ChanceLayer::addPanel()
{
    m_panel = Node::create();
    m_panel->setPosition({68, 60});
    addChild(m_panel, 1);
    Sprite* background = addSpriteFrame("chance_slideBg.png", {0, 0}, {0, 0}, 0, m_panel);
    // If the background frame is missing, this fallback size still gives the title, the refusal
    // and the use button a place.
    const Size size = background ? background->getContentSize() : Size(245, 260);
    addLabelTTF(KLocalizedString("txt_chance"), 20, Color3B{122, 0, 0}, {0.5f, 1}, {size.width / 2, size.height - 14},
                1, m_panel);
    addPanelTexts(size.width, size.height);
    addWallet();
    addUseButton(size.width);
}

void ChanceLayer::addPanelTexts(float width, float)
{
    m_detailIcon = addSpriteFrame("chance_icon_crash.png", {0.5f, 0.5f}, {46, 201}, 1, m_panel);
    m_countLabel = addLabelTTF("x1", 16, Color3B{255, 255, 255}, {1, 0.5f}, {82.5f, 201}, 1, m_panel);
    m_titleLabel = addLabelTTF("", 16, Color3B{162, 56, 12}, {0.5f, 0.5f}, {158, 201}, 1, m_panel);
    // The width is fixed at 204 and the height left open, so long descriptions wrap; the top-left
    // anchor set below makes them grow downwards from y 170.
    m_descriptionLabel = LabelTTF::create("", kFontName, 10, Size(204, 0), TextHAlignment::Left);
    m_descriptionLabel->setColor(kBrown);
    m_descriptionLabel->setAnchorPoint({0, 1});
    m_descriptionLabel->setPosition({24, 170});
    m_panel->addChild(m_descriptionLabel, 1);
    // The price icon is placed once, beside the widest price the panel shows.
    m_priceLabel = addLabelTTF(StringUtil::getCommaNumber(m_paintPrice, ','), 18, Color3B{255, 255, 255}, {0.5f, 0.5f},
                               {122.5f, 94}, 1, m_panel);
    // The icon's right edge ends 7 left of the centred price: a label 50 wide gives 122.5 - 25 - 7
    // = 90.5. Later prices are centred on the same point and, being no wider, don't reach the
    // icon.
    const float halfPrice = m_priceLabel ? m_priceLabel->getContentSize().width / 2 : 0;
    m_priceIcon = addSpriteFrame("chance_icon_gold.png", {1, 0.5f}, {122.5f - halfPrice - 7, 94}, 1, m_panel);
    m_refusalLabel = addLabelTTF("", 14, Color3B{255, 20, 20}, {0.5f, 0.5f}, {width / 2, 40}, 1, m_panel);
    if (m_refusalLabel)
        m_refusalLabel->setVisible(false);
}

void ChanceLayer::addWallet()
{
    Sprite* goldIcon = addSpriteFrame("chance_icon_gold.png", {1, 0.5f}, {40, 120}, 1, m_panel);
    if (goldIcon)
        goldIcon->setScale(0.7f);
    LabelTTF* gold = addLabelTTF(StringUtil::getCommaNumber(stat()->getGoldCount(), ','), 12, kPurse, {0, 0.5f},
                                 {50, 119}, 1, m_panel);
    // The gem part shifts with the length of the gold number: a gold label 40 wide puts the gem
    // icon's right edge at 50 + 40 + 35 = 125 and the gem count at 135.
    const float gemX = 50 + (gold ? gold->getContentSize().width : 0) + 35;
    Sprite* gemIcon = addSpriteFrame("chance_icon_cash.png", {1, 0.5f}, {gemX, 120}, 1, m_panel);
    if (gemIcon)
        gemIcon->setScale(0.7f);
    addLabelTTF(StringUtil::getFormatString("%d", stat()->getGemCount()), 12, kPurse, {0, 0.5f}, {gemX + 10, 119}, 1,
                m_panel);
}

void ChanceLayer::addUseButton(float width)
{
    const std::string file = KLocalizedString("btn_chance_use.png");
    // If the item can't be made, `m_useButton` stays null and the panel works without it;
    // `slideOn` tests for that.
    m_useButton = CreateMenuItemFileName(file, file, &ChanceLayer::itemUseOK);
    if (!m_useButton)
        return;
    m_useButton->setPosition({width / 2, 40});
    m_panel->addChild(createMenu(m_useButton), 2);
}

Node* ChanceLayer::getColumnButton(int tag) const
{
    // The tags sit on children of the menu, not of the column node, so the search has to start
    // there.
    return m_columnMenu->getChildByTag(tag);
}

void ChanceLayer::onEnter()
{
    // The fade only sets a target of 255, so the nodes have to be dimmed first or there would be
    // nothing to see.
    dimAll();
    // Every later slide is measured from this stored place, not from wherever the panel happens to
    // be.
    m_panelHome = m_panel->getPosition();
    const Vec2 home = m_column->getPosition();
    m_column->setPosition(home - Vec2(0, kSlideDistance));
    setFadeIn(m_column);
    m_column->runAction(EaseOut::create(MoveTo::create(kChanceSlideSeconds, home), kSlideEase));
    MenuLayerBase::onEnter();
}

void ChanceLayer::dimAll()
{
    setChildrenOpacity(m_column, kDimmedOpacity);
    setChildrenOpacity(m_panel, kDimmedOpacity);
}

// Sets the opacity on each node of the subtree itself, so the result doesn't depend on a parent
// passing its opacity down.
void ChanceLayer::setChildrenOpacity(Node* node, std::uint8_t opacity)
{
    node->setOpacity(opacity);
    for (const auto& child : node->getChildren())
        setChildrenOpacity(child.get(), opacity);
}

// Each node runs its own fade, lasting 0.2 s like the slide, so both end together.
void ChanceLayer::setFadeIn(Node* node)
{
    node->runAction(FadeTo::create(0.2f, 255));
    for (const auto& child : node->getChildren())
        setFadeIn(child.get());
}

void ChanceLayer::btnClick(Ref* sender)
{
    // A null sender, or one that isn't a node, has no tag to read and is ignored, as is a tap once
    // the layer is closing.
    auto* button = dynamic_cast<Node*>(sender);
    if (m_closing || !button)
        return;
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    m_selected = button->getTag();
    // The hint is free and needs no panel: it skips the chance and price tests and closes with
    // `spent` false.
    if (m_selected == kTagHint) {
        if (PlayScreenLink* screen = PlayScreenLink::live())
            screen->showHint();
        endLayer(-1, false);
        return;
    }
    if (m_marker)
        m_marker->setPosition(button->getPosition());
    slideOn();
}

void ChanceLayer::btnBack(Ref*)
{
    endLayer(-1, false);
}

ChanceLayer::Offer ChanceLayer::offerFor(int tag) const
{
    // Builds the three gold offers, which differ only in icon, item id and price. The title comes
    // from the item's image id, the description from the text keyed by the item id.
    const auto item = [&](const char* icon, int id, int price) {
        const std::string title = byItemImage(g_ItemShortScript, g_Data.GetItemImageID(id));
        return Offer{icon,
                     "x1",
                     KLocalizedString(title),
                     token(StringUtil::getFormatString("ItemString_%d", id), 1),
                     StringUtil::getCommaNumber(price, ','),
                     "chance_icon_gold.png",
                     token("alert_no_gold", 0)};
    };
    // Tags other than the three items fall through to the gem bonus, whose form depends on
    // `m_bonusMode`.
    switch (tag) {
    case kTagCrash:
        return item("chance_icon_crash.png", ITEM_CRASH, m_crashPrice);
    case kTagScore:
        return item("chance_icon_score.png", ITEM_DOUBLEMANA, m_scorePrice);
    case kTagPaint:
        return item("chance_icon_paint.png", ITEM_PAINT, m_paintPrice);
    default:
        break;
    }
    // The key contains a literal %d and is looked up as it stands; the text found then serves as
    // the format that takes the number of seconds.
    if (m_bonusMode == kBonusTime)
        return Offer{
            "chance_icon_time.png",
            StringUtil::getFormatString("+%d", m_timeBonus),
            KLocalizedString("text_time"),
            StringUtil::getStringTok(
                StringUtil::getFormatString(KLocalizedString("continue_time_add_%d").c_str(), m_timeBonus), "\n", 0),
            "1",
            "chance_icon_cash.png",
            token("alert_no_gem", 0)};
    return Offer{
        "chance_icon_spirit.png",
        StringUtil::getFormatString("+%d", kMovesBonus),
        KLocalizedString("text_spirit"),
        StringUtil::getStringTok(
            StringUtil::getFormatString(KLocalizedString("continue_spirite_add_%d").c_str(), kMovesBonus), "\n", 0),
        "1",
        "chance_icon_cash.png",
        token("alert_no_gem", 0)};
}

// The bonus has no item behind it and yields -1; `onItemSuccess` handles it before asking for an
// item.
int ChanceLayer::itemOf(int tag) const
{
    switch (tag) {
    case kTagCrash:
        return ITEM_CRASH;
    case kTagScore:
        return ITEM_DOUBLEMANA;
    case kTagPaint:
        return ITEM_PAINT;
    default:
        return -1;
    }
}

int ChanceLayer::goldPriceOf(int tag) const
{
    switch (tag) {
    case kTagCrash:
        return m_crashPrice;
    case kTagScore:
        return m_scorePrice;
    case kTagPaint:
        return m_paintPrice;
    default:
        return 0;
    }
}

bool ChanceLayer::canPay(int tag) const
{
    // The bonus has to be caught here: `goldPriceOf` returns 0 for it, which any purse would
    // cover. An exact amount is enough, so 5000 gold buys the 5000 item.
    if (tag == kTagBonus)
        return stat()->getGemCount() >= 1;
    return stat()->getGoldCount() >= goldPriceOf(tag);
}

void ChanceLayer::slideOn()
{
    if (m_marker)
        m_marker->setVisible(true);
    // A second tap may come while the panel is still moving. The old move is dropped and the panel
    // restarts 20 to the left of its home, so repeated taps don't make it drift.
    m_panel->stopAllActions();
    m_panel->setVisible(true);
    setChildrenOpacity(m_panel, kDimmedOpacity);
    m_panel->setPosition(m_panelHome - Vec2(kSlideDistance, 0));
    m_panel->runAction(EaseOut::create(MoveTo::create(kChanceSlideSeconds, m_panelHome), kSlideEase));
    setFadeIn(m_panel);

    const Offer offer = offerFor(m_selected);
    setFrame(m_detailIcon, offer.icon);
    m_countLabel->setString(offer.count);
    m_titleLabel->setString(offer.title);
    m_descriptionLabel->setString(offer.description);
    m_priceLabel->setString(offer.price);
    setFrame(m_priceIcon, offer.priceIcon);

    std::string refusal;
    // The missing chance is named before missing money, as neither gold nor gems help without one.
    // An empty refusal means the purchase is allowed.
    if (g_Data.ChanceGetNum() < 1)
        refusal = KLocalizedString("txt_chanceError");
    else if (!canPay(m_selected))
        refusal = offer.refusal;
    // Button and refusal share the spot at y 40, so one is shown only when the other is hidden.
    if (m_useButton)
        m_useButton->setVisible(refusal.empty());
    m_refusalLabel->setString(refusal);
    m_refusalLabel->setVisible(!refusal.empty());
}

void ChanceLayer::itemUseOK(Ref*)
{
    // Before any choice the selection is 0 and the hint's tag is 6; both lie outside 1 to 4 and
    // buy nothing.
    if (m_closing || m_selected < kTagCrash || m_selected > kTagBonus)
        return;
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    onItemSuccess(nullptr);
}

void ChanceLayer::onItemSuccess(Ref*)
{
    PlayScreenLink* screen = PlayScreenLink::live();
    // The use button shows only when all this holds; it is checked again at the tap, for the state may have
    // moved on since the panel was filled.
    if (!screen || g_Data.ChanceGetNum() < 1 || !canPay(m_selected) || screen->isItemInUse())
        return;
    // The bonus bypasses the item rules: the gem is taken, the screen receives the moves or
    // seconds, and the result is reported as 0.
    if (m_selected == kTagBonus) {
        stat()->setGemCount(stat()->getGemCount() - 1);
        screen->chanceAddBonus(m_bonusMode, m_bonusMode == kBonusTime ? m_timeBonus : kMovesBonus);
        endLayer(0, true);
        return;
    }
    // The gold goes only once the rule body has taken the item: a refused item costs nothing.
    g_Data._bFreeItemUse = 1;
    // The flag is raised before this call so that it is set while the item is being tried. After
    // result 0 it is left up here; any other result lowers it again.
    const int result = screen->tryUseItem(itemOf(m_selected));
    if (result == 0)
        stat()->setGoldCount(stat()->getGoldCount() - goldPriceOf(m_selected));
    else
        g_Data._bFreeItemUse = 0;
    endLayer(result, true);
}

void ChanceLayer::endLayer(int result, bool spent)
{
    if (m_closing)
        return;
    // Set before the screen is told, so a call that leads back here returns at once and the end is
    // reported only once.
    m_closing = true;
    if (PlayScreenLink* screen = PlayScreenLink::live())
        screen->chanceEnd(result, spent);
    m_panel->setVisible(false);
    setVisible(false);
    // Stays last: leaving the parent may drop the final reference to the layer, so no member may
    // be touched afterwards.
    removeFromParent(true);
}
