#include "engine/ui/EditBox.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/label/FontRegistry.h"
#include "engine/label/LabelTTF.h"
#include "engine/label/Utf8.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Visibility.h"

namespace engine {
namespace {

constexpr float kPadding = 4;
constexpr float kBlinkInterval = 0.5f;
constexpr const char* kBlinkKey = "caret-blink";
constexpr float kCaretWidth = 1.5f;
const Color3B kPlaceHolderColor{166, 166, 166};

// A white bar: a one-point square stretched to the caret's size.
Sprite* makeCaret(float height)
{
    const std::uint8_t white[2 * 2 * 4] = {255, 255, 255, 255, 255, 255, 255, 255,
                                           255, 255, 255, 255, 255, 255, 255, 255};
    auto texture = make_ref<Texture2D>();
    texture->initWithPixels(white, 2, 2);
    Sprite* caret = Sprite::createWithTexture(texture.get());
    caret->setScale(kCaretWidth, height);
    return caret;
}

} // namespace

EditBox* EditBox::create(const Size& size, Node* background)
{
    return engine::create<EditBox>(size, background);
}

bool EditBox::init(const Size& size, Node* background)
{
    if (!Node::init())
        return false;
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    if (background) {
        background->setAnchorPoint({0, 0});
        background->setPosition(0, 0);
        background->setContentSize(size);
        addChild(background, -1);
    }
    float fontSize = size.height * 0.5f;
    const std::string& font = FontRegistry::instance().fallbackFontName();
    m_label = LabelTTF::create("", font, fontSize);
    m_label->setAnchorPoint({0, 0.5f});
    m_label->setPosition(kPadding, size.height / 2);
    addChild(m_label);
    m_caret = makeCaret(fontSize * 1.2f);
    m_caret->setAnchorPoint({0, 0.5f});
    m_caret->setVisible(false);
    addChild(m_caret);
    refresh();
    return true;
}

void EditBox::setTouchPriority(int priority)
{
    m_touchPriority = priority;
    if (isRunning())
        TouchDispatcher::instance().addTargetedDelegate(this, m_touchPriority, true);
}

void EditBox::onEnter()
{
    Node::onEnter();
    TouchDispatcher::instance().addTargetedDelegate(this, m_touchPriority, true);
}

void EditBox::onExit()
{
    TouchDispatcher::instance().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    closeKeyboard();
    Node::onExit();
}

void EditBox::setText(const std::string& text)
{
    changeText(text);
}

void EditBox::setFontColor(const Color3B& color)
{
    m_fontColor = color;
    refresh();
}

void EditBox::setMaxLength(int characters)
{
    m_maxLength = characters;
    changeText(m_text);
}

void EditBox::changeText(std::string text)
{
    if (m_maxLength > 0)
        text = utf8::truncate(text, static_cast<std::size_t>(m_maxLength));
    if (text == m_text)
        return;
    m_text = std::move(text);
    refresh();
}

void EditBox::refresh()
{
    bool placeHolder = m_text.empty() && !m_editing;
    m_label->setString(placeHolder ? m_placeHolder : m_text + m_composition);
    m_label->setColor(placeHolder ? kPlaceHolderColor : m_fontColor);
    m_caret->setColor(m_fontColor);
    float caretX = kPadding + (placeHolder ? 0 : m_label->getContentSize().width);
    m_caret->setPosition(caretX, getContentSize().height / 2);
}

bool EditBox::contains(Touch* touch) const
{
    if (!isShownWithAncestors(this))
        return false;
    Vec2 local = convertToNodeSpace(touch->getLocation());
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
}

bool EditBox::onTouchBegan(Touch* touch)
{
    if (contains(touch))
        return true;
    closeKeyboard(); // a tap elsewhere ends the typing, and goes on to whatever is there
    return false;
}

void EditBox::onTouchEnded(Touch* touch)
{
    if (contains(touch))
        openKeyboard();
}

void EditBox::openKeyboard()
{
    if (m_editing)
        return;
    m_editing = true;
    Size size = getContentSize();
    Rect world = Rect(0, 0, size.width, size.height).transformed(getNodeToWorldTransform());
    TextInput::instance().attach(this, Director::instance().convertToPixels(world));
    m_caret->setVisible(true);
    schedule([this](float) { m_caret->setVisible(!m_caret->isVisible()); }, kBlinkKey, kBlinkInterval);
    refresh();
}

void EditBox::closeKeyboard()
{
    if (!m_editing)
        return;
    TextInput::instance().detach(this);
    endEditing();
}

void EditBox::keyboardClosed()
{
    endEditing();
}

void EditBox::setComposition(const std::string& utf8)
{
    m_composition = utf8;
    refresh();
}

void EditBox::endEditing()
{
    if (!m_editing)
        return;
    m_editing = false;
    m_composition.clear();
    unschedule(kBlinkKey);
    m_caret->setVisible(false);
    refresh();
}

void EditBox::insertText(const std::string& utf8)
{
    std::string typed;
    for (char c : utf8) {
        if (c != '\n' && c != '\r')
            typed += c;
    }
    if (m_inputMode == InputMode::Numeric || m_inputMode == InputMode::PhoneNumber) {
        std::erase_if(typed, [](char c) { return !(c >= '0' && c <= '9') && c != '+'; });
    }
    // The limit cuts what is typed, never what was there.
    if (m_maxLength > 0) {
        std::size_t room =
            static_cast<std::size_t>(m_maxLength) - std::min<std::size_t>(utf8::length(m_text), m_maxLength);
        typed = utf8::truncate(typed, room);
    }
    if (!typed.empty())
        changeText(m_text + typed);
}

void EditBox::deleteBackward()
{
    std::u32string text = utf8::decode(m_text);
    if (text.empty())
        return;
    text.pop_back();
    changeText(utf8::encode(text));
}

void EditBox::pressReturn()
{
    RefPtr<Node> keep(this); // the delegate may close the popup that holds the box
    if (m_delegate)
        m_delegate->editBoxReturn(this);
    if (m_returnType != ReturnType::Default)
        closeKeyboard();
}

} // namespace engine
