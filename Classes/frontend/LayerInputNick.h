#pragma once

#include "Classes/ui/LayerPopup.h"

#include "engine/base/WeakRef.h"
#include "engine/ui/EditBox.h"

class ProtocolBase;

namespace engine {
class LabelTTF;
}

/// Asks a player who has no member id yet for a nickname of up to eight characters and registers it with the game
/// server. It stays until the registration succeeds, then reports `POPUP_RESULT_OK`; the back key does nothing on
/// it. A name with no character that shows (empty, or spaces alone), or one with a character that the game's face
/// cannot draw, only changes the message; a failed registration leaves the popup for another try.
class LayerInputNick : public LayerPopup, public engine::EditBoxDelegate
{
public:
    static constexpr int kMaxNicknameLength = 8;
    static constexpr int kEditBoxPriority = -255;

    static LayerInputNick* create();

    void editBoxReturn(engine::EditBox* editBox) override;
    bool handleBackButton() override { return false; }
    engine::EditBox* getEditBox() const { return m_editBox.get(); }

protected:
    float getOffsetY() override { return 30; }
    void addBGImage() override;
    void onPopupButtonClick(engine::Ref* sender) override;

private:
    engine::Node* createMessageNode();
    void addCaptionAndField(engine::Node* message);
    void confirm();
    void showMessage(const char* key);
    void onRegisterSuccess(ProtocolBase* command);

    engine::WeakRef<engine::EditBox> m_editBox;
    engine::WeakRef<engine::LabelTTF> m_messageLabel;
};
