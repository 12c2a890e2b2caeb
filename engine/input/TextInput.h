#pragma once

#include "engine/math/Geometry.h"

#include <string>

namespace engine {

/// What takes typed text: the edit box that has the keyboard.
class TextInputClient
{
public:
    virtual ~TextInputClient();
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    /// The keyboard's return key.
    virtual void pressReturn() = 0;
    /// Text an input method is still composing (not yet typed); empty when the composition ends.
    virtual void setComposition(const std::string&) {}
    /// The keyboard went away without a return (another field took it, or the host closed it).
    virtual void keyboardClosed() {}
};

/// The host's side of typing: show and hide the keyboard (IME on a PC, the soft keyboard on a phone).
class TextInputHost
{
public:
    virtual ~TextInputHost() = default;
    virtual void showKeyboard() = 0;
    virtual void hideKeyboard() = 0;
    /// Where the field being typed into is, in frame pixels from the lower left, so that an input method can
    /// show its candidates beside it.
    virtual void setInputArea(const Rect&) {}
};

/// Joins the one client that has the keyboard to the host that delivers text. The host calls the three text
/// calls; they go nowhere while no client has the keyboard.
class TextInput
{
public:
    static TextInput& instance();

    void setHost(TextInputHost* host) { m_host = host; }
    /// Gives the client the keyboard; `area` is where it is (see TextInputHost::setInputArea).
    void attach(TextInputClient* client, const Rect& area = Rect());
    /// Takes the keyboard from the client, when it has it.
    void detach(TextInputClient* client);
    TextInputClient* client() const { return m_client; }

    void insertText(const std::string& utf8);
    void deleteBackward();
    void pressReturn();
    void setComposition(const std::string& utf8);

private:
    TextInput() = default;
    TextInputHost* m_host = nullptr;
    TextInputClient* m_client = nullptr;
};

} // namespace engine
