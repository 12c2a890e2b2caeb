/*
 * Shows the quest help as one picture whose texture, title and info line are swapped page by page
 * from a constant table. init() builds the mask, picture, buttons and both labels, then turns to
 * the first page through the same nextPage() that the button calls, so all of these must be made
 * before that call. m_page counts the pages shown so far, which also makes it the table index of
 * the next one. endPage() tells the live play screen before the layer removes itself.
 */
#include "Classes/play/QuestHelpLayer.h"

#include "Classes/data/KDataBase.h"
#include "Classes/data/StringUtil.h"
#include "Classes/play/PlayScreenLink.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/LookActions.h"
#include "engine/label/LabelTTF.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>

using namespace engine;

namespace {
const Color3B kTipColour{130, 73, 47};
/// The title hangs from this height; the info line stands on the other.
constexpr float kTitleTop = 462;
constexpr float kInfoFoot = 420;

/// What changes on each page; null keeps the text that was there.
struct Page
{
    const char* picture;
    const char* title;
    const char* info;
};
// Rows are read in order, and a null text relies on the rows before it: the last three keep the
// title set by the second. The first row needs no info text because nextPage() hides that label on
// page one.
constexpr Page kPageTable[QuestHelpLayer::kPages] = {
    {"quest_help1.png", "text_gamemode", nullptr},    {"quest_help2.png", "quest_missionCategory", "quest_info_score"},
    {"quest_help3.png", nullptr, "quest_info_shape"}, {"quest_help4.png", nullptr, "quest_info_combo"},
    {"quest_help5.png", nullptr, "quest_info_tuple"},
};
} // namespace

bool QuestHelpLayer::init()
{
    if (!MenuLayerBase::init())
        return false;
    m_page = 0;
    addMask();
    m_picture = addSprite("quest_help1.png", {0, 0}, {0, 0}, 0, nullptr, 0);
    // nextPage() uses the picture unchecked, so init() fails without it.
    if (!m_picture)
        return false;
    addButtons();
    m_titleLabel = addLabelTTF(KLocalizedString("quest_missionCategory"), 20, Color3B{122, 0, 0}, {0.5f, 1},
                               {160, kTitleTop}, 0, nullptr, kLabelTag);
    m_infoLabel = addLabelTTF(KLocalizedString("quest_info_score"), 16, kTipColour, {0.5f, 0}, {160, kInfoFoot}, 0,
                              nullptr, kLabelTag);
    // m_page is still 0, so this applies the first row and replaces the title given above; the
    // touch sound plays here too.
    nextPage(nullptr);
    return true;
}

void QuestHelpLayer::addMask()
{
    Menu* mask = createScreenMask(0, bind(&QuestHelpLayer::none));
    addChild(mask, 0);
    m_mask = maskPicture(mask);
}

void QuestHelpLayer::addButtons()
{
    const std::string exit = KLocalizedString("btn_game_exit.png");
    const std::string next = KLocalizedString("btn_game_next.png");
    m_exitButton = CreateMenuItemFileName(exit, exit, &QuestHelpLayer::endPage);
    m_nextButton = CreateMenuItemFileName(next, next, &QuestHelpLayer::nextPage);
    Menu* menu = Menu::create();
    menu->setPosition({0, 0});
    if (m_exitButton) {
        m_exitButton->setAnchorPoint({0, 0});
        m_exitButton->setPosition({25, 104});
        menu->addChild(m_exitButton);
    }
    if (m_nextButton) {
        m_nextButton->setAnchorPoint({1, 0});
        m_nextButton->setPosition({304, 104});
        menu->addChild(m_nextButton);
    }
    addChild(menu, 0, kMenuTag);
}

void QuestHelpLayer::addPageOneTexts()
{
    const struct
    {
        const char* key;
        Vec2 at;
        Color3B colour;
        bool box;
    } texts[] = {{"quest_spiritMode", {136, 415}, Color3B{0, 92, 170}, false},
                 {"quest_spiritModeTip", {135, 390}, kTipColour, true},
                 {"quest_timeMode", {136, 309}, Color3B{205, 0, 0}, false},
                 {"quest_timeModeTip", {135, 279}, kTipColour, true}};
    for (const auto& text : texts) {
        LabelTTF* label = LabelTTF::create(KLocalizedString(text.key), kFontName, 14, text.box ? Size(125, 65) : Size(),
                                           TextHAlignment::Left);
        label->setColor(text.colour);
        label->setAnchorPoint({0, 1});
        label->setPosition(text.at);
        m_picture->addChild(label);
    }
}

void QuestHelpLayer::nextPage(Ref*)
{
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    // The four labels of page one are children of the picture and would otherwise stay on top of
    // page two.
    m_picture->removeAllChildren(true);
    if (m_page >= kPages)
        return;
    const Page& page = kPageTable[m_page];
    // From here on m_page is the number of the page on show, 1 to kPages, as the tests below
    // expect.
    ++m_page;
    if (Texture2D* texture = TextureCache::instance().addImage(page.picture)) {
        m_picture->setTexture(texture);
        // The rectangle follows the new texture, as the pictures may differ in size.
        m_picture->setTextureRect(Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
    }
    if (page.title)
        m_titleLabel->setString(KLocalizedString(page.title));
    if (page.info)
        m_infoLabel->setString(KLocalizedString(page.info));
    m_infoLabel->setVisible(m_page > 1);
    placeInfoBelowTitle();
    if (m_page == 1)
        addPageOneTexts();
    if (m_page == kPages && m_nextButton)
        m_nextButton->setVisible(false);
}

void QuestHelpLayer::placeInfoBelowTitle()
{
    // The two lines are 42 points apart, which the CJK glyphs' taller lines overfill: the info line then goes
    // down as far as they need.
    const float titleFoot = kTitleTop - m_titleLabel->getContentSize().height;
    m_infoLabel->setPositionY(std::min(kInfoFoot, titleFoot - m_infoLabel->getContentSize().height));
}

void QuestHelpLayer::onEnter()
{
    if (m_mask)
        m_mask->runAction(FadeTo::create(0.1f, 255));
    MenuLayerBase::onEnter();
}

void QuestHelpLayer::endPage(Ref*)
{
    // A second tap must not report the closing again.
    if (m_closed)
        return;
    m_closed = true;
    if (PlayScreenLink* screen = PlayScreenLink::live())
        screen->helpPagesClosed();
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    // Comes last because it can free the layer.
    removeFromParent(true);
}
