#include "Classes/frontend/LayerInputNick.h"

#include "Classes/data/KDataBase.h"
#include "Classes/services/Analytics.h"
#include "Classes/services/ProtocolRegisterMember.h"
#include "Classes/ui/SoundManager.h"
#include "engine/label/FontRegistry.h"
#include "engine/label/LabelTTF.h"
#include "engine/label/Utf8.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {

constexpr Color3B kMessageColour{99, 26, 0};
constexpr Color3B kCaptionColour{107, 70, 29};
constexpr float kMessageSize = 17;
constexpr float kCaptionSize = 15;
constexpr float kCaptionSmallSize = 12;
constexpr float kCaptionMaxWidth = 60;

} // namespace

LayerInputNick* LayerInputNick::create()
{
    auto* popup = new LayerInputNick();
    // The button reports to the popup, so the popup exists before it is made.
    Menu* buttons = nullptr;
    if (MenuItemSprite* ok = popup->createMenuItem(KLocalizedString("common_popup_ok.png"), POPUP_RESULT_OK)) {
        ok->setAnchorPoint({0.5f, 0});
        ok->setPosition({160, 0});
        buttons = createMenu(ok);
    }
    if (!popup->init(KLocalizedString("txt_nickname.png"), popup->createMessageNode(), buttons)) {
        popup->release();
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

void LayerInputNick::addBGImage()
{
    addSprite("common_popup_bg.png", {0.5f, 0}, {160, getOffsetY() + 155.5f});
}

/// The message, a dotted rule, and the caption beside the text field.
Node* LayerInputNick::createMessageNode()
{
    Node* message = Node::create();
    message->setContentSize({320, 137});
    LabelTTF* label = LabelTTF::create(KLocalizedString("alert_input_nickname"), kFontName, kMessageSize,
                                       Size(kMessageWidth, 0), TextHAlignment::Center);
    label->setColor(kMessageColour);
    label->setPosition({160, 110});
    message->addChild(label);
    m_messageLabel = label;
    addSprite("common_popup_dot_line.png", {0.5f, 0}, {160, 80}, 0, message);
    addCaptionAndField(message);
    return message;
}

void LayerInputNick::addCaptionAndField(Node* message)
{
    if (LabelTTF* caption = addLabelTTF(KLocalizedString("text_nickname"), kCaptionSize, kCaptionColour, {0.5f, 0.5f},
                                        {60, 44}, 0, message);
        caption && caption->getContentSize().width > kCaptionMaxWidth)
        caption->setFontSize(kCaptionSmallSize);
    addSprite("nickname_edit_box.png", {0, 0}, {90.5f, 24.5f}, 0, message);
    EditBox* box = EditBox::create({160, 34.5f}, Scale9Sprite::create("transbg.png"));
    box->setAnchorPoint({0, 0});
    box->setPosition({104, 26});
    box->setFontColor({255, 255, 255});
    box->setMaxLength(kMaxNicknameLength);
    box->setReturnType(EditBox::ReturnType::Done);
    box->setInputMode(EditBox::InputMode::Any);
    box->setDelegate(this);
    box->setTouchPriority(kEditBoxPriority);
    message->addChild(box);
    m_editBox = box;
}

void LayerInputNick::onPopupButtonClick(Ref*)
{
    confirm();
}

void LayerInputNick::editBoxReturn(EditBox*)
{
    confirm();
}

/// The popup stays: it closes once the server has taken the name.
void LayerInputNick::confirm()
{
    // The keyboard's return key still reaches the box while a registration runs; one request at a time.
    if (isWaiting())
        return;
    EditBox* box = m_editBox.get();
    const std::string nickname = box ? box->getText() : std::string();
    // A name of spaces alone, or of other characters that leave no mark, would show as no name at all in the
    // status bar and the rankings: it is refused as an empty one is, not only a name with no character.
    if (!utf8::hasVisibleCharacter(nickname)) {
        showMessage("alert_no_nickname");
        return;
    }
    // A character that no face of the game holds would be drawn as a box wherever the name is shown (the status
    // bar, the rankings, the achievements, all in this popup's face), so such a name is refused here, before the
    // server keeps it. The field keeps the text, boxes and all, so the player sees which characters to change.
    if (!FontRegistry::instance().canDraw(kFontName, nickname)) {
        showMessage("alert_nickname_undrawable");
        return;
    }
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    ProtocolRegisterMember* registration = ProtocolRegisterMember::create(this);
    if (!registration)
        return;
    registration->setNickname(nickname);
    registration->setResultDelegate(this, &LayerInputNick::onRegisterSuccess);
    registration->execute();
}

void LayerInputNick::showMessage(const char* key)
{
    if (LabelTTF* label = m_messageLabel.get())
        label->setString(KLocalizedString(key));
}

void LayerInputNick::onRegisterSuccess(ProtocolBase*)
{
    firePopupResult(POPUP_RESULT_OK);
    countlySendCustom("register");
}
