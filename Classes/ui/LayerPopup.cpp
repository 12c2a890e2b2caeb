/*
 * Builds a modal panel and turns taps and the back key into one result for its handler. The static
 * makers go through make, which sets the default result and runs the init overloads; these turn
 * file names and text into nodes, then lay out mask, frame, title, message and buttons through
 * mostly virtual steps. A button tap passes through onPopupButtonClick to report, which calls the
 * handler before closing. The makers' buttons need the popup as their target, so they are added
 * after it has been built.
 */
#include "Classes/ui/LayerPopup.h"

#include "Classes/data/KDataBase.h"
#include "Classes/ui/SoundManager.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {

constexpr Color3B kMessageColor{99, 26, 0};

} // namespace

LayerPopup::LayerPopup() = default;
LayerPopup::~LayerPopup() = default;

LayerPopup* LayerPopup::make(const std::string& titleFile, const std::string& message, Node* buttons, int result)
{
    auto* popup = new LayerPopup();
    popup->m_result = result;
    if (!popup->init(titleFile, message, buttons)) {
        popup->release();
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

LayerPopup* LayerPopup::createOK(const std::string& titleFile, const std::string& message)
{
    return createOK(titleFile, message, KLocalizedString("common_popup_ok.png"));
}

LayerPopup* LayerPopup::createOK(const std::string& titleFile, const std::string& message,
                                 const std::string& buttonFile)
{
    // The button reports to the popup, so it is made by the popup once it exists.
    LayerPopup* popup = make(titleFile, message, nullptr, POPUP_RESULT_OK);
    if (!popup)
        return nullptr;
    if (MenuItemSprite* ok = popup->createMenuItem(buttonFile, POPUP_RESULT_OK)) {
        ok->setAnchorPoint({0.5f, 0});
        ok->setPosition({160, 0});
        popup->addButtonNode(createMenu(ok));
    }
    return popup;
}

LayerPopup* LayerPopup::createOKCancel(const std::string& titleFile, const std::string& message)
{
    LayerPopup* popup = make(titleFile, message, nullptr, POPUP_RESULT_CANCEL);
    if (!popup)
        return nullptr;
    Menu* menu = createMenu(nullptr);
    if (MenuItemSprite* yes = popup->createMenuItem(KLocalizedString("common_popup_yes.png"), POPUP_RESULT_OK)) {
        yes->setPosition({23, 0});
        menu->addChild(yes);
    }
    if (MenuItemSprite* no = popup->createMenuItem(KLocalizedString("common_popup_no.png"), POPUP_RESULT_CANCEL)) {
        no->setAnchorPoint({1, 0});
        no->setPosition({289, 0});
        menu->addChild(no);
    }
    // An empty menu is not added, so m_hasButtons stays false and a tap on the mask can still
    // close the popup.
    if (!menu->getChildren().empty())
        popup->addButtonNode(menu);
    return popup;
}

MenuItemSprite* LayerPopup::createMenuItem(const std::string& file, int tag)
{
    MenuItemSprite* item = createMenuItemSprite(file, &LayerPopup::onPopupButtonClick, {0, 0}, {0, 0});
    if (item)
        item->setTag(tag);
    return item;
}

// The virtual layout steps run here rather than in the constructor, so a derived popup's overrides
// take part. An override must accept null, since title, message and buttons are passed on
// unchecked.
bool LayerPopup::init(Node* title, Node* message, Node* buttons)
{
    if (!MenuLayerBase::init())
        return false;
    addMask();
    addBGImage();
    addTitleNode(title);
    addMessageNode(message);
    addButtonNode(buttons);
    return true;
}

bool LayerPopup::init(const std::string& titleFile, Node* message, Node* buttons)
{
    Node* title = titleFile.empty() ? nullptr : Sprite::create(titleFile);
    return init(title, message, buttons);
}

bool LayerPopup::init(const std::string& titleFile, const std::string& message, Node* buttons)
{
    LabelTTF* label =
        LabelTTF::create(message, kFontName, kMessageFontSize, Size(kMessageWidth, 0), TextHAlignment::Center);
    if (label)
        label->setColor(kMessageColor);
    return init(titleFile, static_cast<Node*>(label), buttons);
}

void LayerPopup::addMask()
{
    Menu* mask = createScreenMask(255, bind(&LayerPopup::onMaskTap));
    addChild(mask);
    m_mask.reset(maskPicture(mask));
}

void LayerPopup::addBGImage()
{
    const float off = getOffsetY();
    addSprite("common_popup_bg.png", {0.5f, 0}, {160, off + 155.5f});
    if (hasRibbon())
        addSprite("common_popup_ribbon.png", {0.5f, 0}, {160, off + 254.5f});
}

// The offset moves the parts together: with getOffsetY returning 20, the title's y of 414 becomes
// 434, while the mask stays put.
void LayerPopup::addPart(Node* node, Vec2 anchor, Vec2 position)
{
    node->setAnchorPoint(anchor);
    node->setPosition({position.x, getOffsetY() + position.y});
    addChild(node);
}

void LayerPopup::addTitleNode(Node* node)
{
    if (node)
        addPart(node, {0.5f, 0.5f}, {160, 414});
}

void LayerPopup::addMessageNode(Node* node)
{
    if (node)
        addPart(node, {0.5f, 0.5f}, {160, 314});
}

void LayerPopup::addButtonNode(Node* node)
{
    if (!node)
        return;
    // A menu has its lower left corner at y 182, so with no offset an item at {160, 0} stands at
    // {160, 182}. Another kind of node is centred at {160, 314}, the same place as the message.
    if (dynamic_cast<Menu*>(node))
        addPart(node, {0, 0}, {0, 182});
    else
        addPart(node, {0.5f, 0.5f}, {160, 314});
    m_hasButtons = true;
}

void LayerPopup::onPopupButtonClick(Ref* sender)
{
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    // The tag given in createMenuItem becomes the result; a sender that is not a node leaves the
    // earlier result standing.
    if (auto* item = dynamic_cast<Node*>(sender))
        m_result = item->getTag();
    report();
}

// Leaves m_result alone, so a createOKCancel popup with no button tapped yet reports 1, its
// default.
void LayerPopup::onBackKey()
{
    // While a server command runs over the popup its answer is not known yet: the key neither reports nor closes.
    if (isWaiting())
        return;
    RefPtr<LayerPopup> keep(this);
    if (m_handler)
        m_handler(this);
    if (!m_noClose)
        closeLayer();
}

void LayerPopup::onMaskTap(Ref*)
{
    // A popup whose button pictures are all missing would otherwise have no way out but the back key.
    if (!m_hasButtons)
        onBackKey();
}

void LayerPopup::firePopupResult(int result)
{
    m_result = result;
    report();
}

void LayerPopup::report()
{
    // The handler may remove the popup, and this reference keeps it alive for the lines below.
    // m_noClose is read after the call, so the handler itself may decide whether the popup stays.
    // closeLayer also does nothing while the popup is waiting.
    RefPtr<LayerPopup> keep(this);
    if (m_handler)
        m_handler(this);
    if (!m_noClose)
        closeLayer();
}
