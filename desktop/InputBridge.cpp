/*
 * Sorts SDL events into touches, back key presses and text edits and passes them to the engine.
 * Mouse positions are scaled from window units to pixels, while the edit box's area goes the other
 * way for the input method. A move or release counts only after a press, which `m_mouseDown`
 * remembers between events. The window is kept by reference and must outlive the bridge.
 */
#include "desktop/InputBridge.h"

#include "desktop/DesktopWindow.h"
#include "engine/input/BackKeyDispatcher.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchDispatcher.h"

#include <SDL.h>

namespace desktop {
namespace {

using Phase = engine::TouchDispatcher::Phase;

} // namespace

/// Typing goes through SDL's text input (and so the system's IME) only while an edit box has the keyboard.
class SdlTextInputHost : public engine::TextInputHost
{
public:
    explicit SdlTextInputHost(const DesktopWindow& window) : m_window(window) {}
    void showKeyboard() override { SDL_StartTextInput(); }
    void hideKeyboard() override { SDL_StopTextInput(); }
    void setInputArea(const engine::Rect& pixels) override
    {
        // Frame pixels from the lower left to window units from the top left.
        int width = 0, height = 0;
        m_window.drawableSize(width, height);
        float ratio = m_window.pixelsPerWindowUnit();
        // The top edge comes from the largest y: with 1136 pixels of height, a ratio of 2 and an
        // area reaching up to 160, it is (1136 - 160) / 2 = 488.
        SDL_Rect area{int(pixels.getMinX() / ratio), int((height - pixels.getMaxY()) / ratio),
                      int(pixels.size.width / ratio), int(pixels.size.height / ratio)};
        SDL_SetTextInputRect(&area);
    }

private:
    const DesktopWindow& m_window;
};

InputBridge::InputBridge(const DesktopWindow& window)
    : m_window(window), m_textHost(std::make_unique<SdlTextInputHost>(window))
{
    SDL_StopTextInput(); // on by default in SDL
    engine::TextInput::instance().setHost(m_textHost.get());
}

InputBridge::~InputBridge()
{
    // The host was handed over as a plain pointer, so it is withdrawn before `m_textHost` is
    // destroyed.
    engine::TextInput::instance().setHost(nullptr);
}

bool InputBridge::handle(const SDL_Event& event)
{
    auto& text = engine::TextInput::instance();
    switch (event.type) {
    case SDL_KEYDOWN:
        handleKey(event);
        return true;
    case SDL_TEXTEDITING:
        text.setComposition(event.edit.text);
        return true;
    case SDL_TEXTINPUT:
        // The finished text replaces the composition, so that is cleared before the text goes in.
        text.setComposition({});
        text.insertText(event.text.text);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        handleMouse(event);
        return true;
    default:
        return false;
    }
}

void InputBridge::cancelTouches()
{
    engine::TouchDispatcher::instance().cancelAll();
    // The button may still be held; its later release is then ignored instead of ending a touch
    // already cancelled.
    m_mouseDown = false;
}

void InputBridge::handleKey(const SDL_Event& event)
{
    auto& text = engine::TextInput::instance();
    switch (event.key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        // A held key repeats, but one press goes back only once.
        if (!event.key.repeat)
            engine::BackKeyDispatcher::instance().dispatchBackKey();
        break;
    case SDLK_BACKSPACE:
        // Repeats are let through here, so holding the key goes on deleting.
        text.deleteBackward();
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        text.pressReturn();
        break;
    default:
        break;
    }
}

void InputBridge::handleMouse(const SDL_Event& event)
{
    bool motion = event.type == SDL_MOUSEMOTION;
    // Movement without a press is no touch, and buttons other than the left are ignored.
    if (motion ? !m_mouseDown : event.button.button != SDL_BUTTON_LEFT)
        return;
    Phase phase = motion ? Phase::Moved : event.type == SDL_MOUSEBUTTONDOWN ? Phase::Began : Phase::Ended;
    if (phase == Phase::Ended && !m_mouseDown)
        return; // the press began outside the window
    m_mouseDown = phase != Phase::Ended;
    float ratio = m_window.pixelsPerWindowUnit();
    int x = motion ? event.motion.x : event.button.x;
    int y = motion ? event.motion.y : event.button.y;
    engine::TouchDispatcher::instance().handlePixels(phase, 0, engine::Vec2(x * ratio, y * ratio));
}

} // namespace desktop
