#pragma once

#include "engine/input/TextInput.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class EditBox;
class LabelTTF;
class Sprite;

/// Hears the return key of an edit box.
class EditBoxDelegate
{
public:
    virtual ~EditBoxDelegate() = default;
    /// The keyboard's return key.
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

/// A one-line text field. A tap on it gives it the keyboard (the host's IME or soft keyboard) and shows a blinking
/// caret after the text; a tap elsewhere takes the keyboard away. Its length limit counts characters, not bytes,
/// so eight Hangul syllables fit where eight letters do. It claims and swallows the touches on itself; its handler
/// is registered while it is in the running scene.
class EditBox : public Node, public TargetedTouchDelegate, public TextInputClient
{
public:
    enum class ReturnType
    {
        Default = 0,
        Done = 1,
        Send = 2,
        Search = 3,
        Go = 4
    };
    enum class InputMode
    {
        Any = 0,
        EmailAddress = 1,
        Numeric = 2,
        PhoneNumber = 3,
        Url = 4,
        Decimal = 5,
        SingleLine = 6
    };

    /// `background` is stretched to the size (a nine-slice sprite keeps its corners); it may be null.
    static EditBox* create(const Size& size, Node* background = nullptr);
    EditBox() = default;
    bool init(const Size& size, Node* background);
    using Node::init;

    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setFontColor(const Color3B& color);
    /// At most this many characters; 0 or less for no limit. Longer text already there is cut.
    void setMaxLength(int characters);
    void setReturnType(ReturnType type) { m_returnType = type; }
    void setInputMode(InputMode mode) { m_inputMode = mode; }
    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    void setTouchPriority(int priority);

    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return m_editing; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void pressReturn() override;
    void keyboardClosed() override;
    void setComposition(const std::string& utf8) override;

    void onEnter() override;
    void onExit() override;

private:
    bool contains(Touch* touch) const;
    void changeText(std::string text);
    void refresh();
    void endEditing();

    std::string m_text;
    std::string m_placeHolder;
    std::string m_composition;
    int m_maxLength = 0;
    ReturnType m_returnType = ReturnType::Default;
    InputMode m_inputMode = InputMode::Any;
    EditBoxDelegate* m_delegate = nullptr;
    int m_touchPriority = -128;
    bool m_editing = false;
    Color3B m_fontColor = Color3B::WHITE;
    LabelTTF* m_label = nullptr;
    Sprite* m_caret = nullptr;
};

} // namespace engine
