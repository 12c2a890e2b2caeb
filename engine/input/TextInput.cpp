/*
 * Routes typed text from the host to the single client that holds the keyboard, and drops it when
 * there is none. Attaching a new client tells the old one it has lost the keyboard; a destroyed
 * client detaches itself.
 */
#include "engine/input/TextInput.h"

namespace engine {

TextInputClient::~TextInputClient()
{
    TextInput::instance().detach(this);
}

TextInput& TextInput::instance()
{
    static TextInput input;
    return input;
}

void TextInput::attach(TextInputClient* client, const Rect& area)
{
    if (m_client == client)
        return;
    if (TextInputClient* old = m_client) {
        // Cleared before the callback, so a detach made from inside it matches nothing and does
        // not hide the keyboard.
        m_client = nullptr;
        old->keyboardClosed();
    }
    m_client = client;
    if (m_host && client) {
        m_host->setInputArea(area);
        m_host->showKeyboard();
    }
}

void TextInput::detach(TextInputClient* client)
{
    if (m_client != client || !client)
        return;
    m_client = nullptr;
    if (m_host)
        m_host->hideKeyboard();
}

void TextInput::insertText(const std::string& utf8)
{
    if (m_client)
        m_client->insertText(utf8);
}

void TextInput::deleteBackward()
{
    if (m_client)
        m_client->deleteBackward();
}

void TextInput::setComposition(const std::string& utf8)
{
    if (m_client)
        m_client->setComposition(utf8);
}

void TextInput::pressReturn()
{
    if (m_client)
        m_client->pressReturn();
}

} // namespace engine
