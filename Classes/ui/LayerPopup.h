#pragma once

#include "Classes/ui/MenuLayerBase.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
}

constexpr int POPUP_RESULT_OK = 0;
constexpr int POPUP_RESULT_CANCEL = 1;

/// The one modal message box: a framed panel with a title picture, a message and an OK button or a Yes and a No
/// button, over a full-screen mask that keeps every touch from what lies beneath. Shown by adding it to any node;
/// the handler reads `getPopupResult()`, which is the tag of the button tapped, or the default when the back key
/// closed it (OK for `createOK`, Cancel for `createOKCancel`):
///
///     LayerPopup* popup = LayerPopup::createOKCancel(KLocalizedString("txt_notice.png"), text);
///     popup->setPopupHandler(this, &MainMenuLayer::onExitAnswer);
///     addChild(popup, kPopupZ);
///
/// Derived popups replace the virtual steps of the layout and report their own results with `firePopupResult`.
class LayerPopup : public MenuLayerBase
{
public:
    using PopupHandler = std::function<void(LayerPopup* popup)>;

    static constexpr float kMessageWidth = 257;
    static constexpr float kMessageFontSize = 15;

    LayerPopup();
    ~LayerPopup() override;

    static LayerPopup* createOK(const std::string& titleFile, const std::string& message);
    /// With another button picture in place of OK (the Retry of a failed server command).
    static LayerPopup* createOK(const std::string& titleFile, const std::string& message,
                                const std::string& buttonFile);
    static LayerPopup* createOKCancel(const std::string& titleFile, const std::string& message);

    /// A one-picture button whose tap reports its tag; null when the picture is missing.
    engine::MenuItemSprite* createMenuItem(const std::string& file, int tag);

    using MenuLayerBase::init;
    /// Builds the popup from its three parts; any of them may be null.
    virtual bool init(engine::Node* title, engine::Node* message, engine::Node* buttons);
    virtual bool init(const std::string& titleFile, engine::Node* message, engine::Node* buttons);
    virtual bool init(const std::string& titleFile, const std::string& message, engine::Node* buttons);

    bool handleBackButton() override { return true; }
    void onBackKey() override;

    void setPopupHandler(PopupHandler handler) { m_handler = std::move(handler); }
    template <class T> void setPopupHandler(T* target, void (T::*fn)(LayerPopup*))
    {
        engine::WeakRef<engine::Ref> weak(static_cast<engine::Ref*>(target));
        setPopupHandler([weak, fn](LayerPopup* popup) {
            if (engine::Ref* alive = weak.get())
                (static_cast<T*>(alive)->*fn)(popup);
        });
    }
    int getPopupResult() const { return m_result; }
    /// With it set, taps and the back key report their result and leave the popup open.
    void setNoClose(bool noClose) { m_noClose = noClose; }
    /// Sets the result, tells the handler and closes (unless told not to).
    void firePopupResult(int result);

protected:
    virtual bool hasRibbon() { return true; }
    /// Added to every y of the layout but the mask's.
    virtual float getOffsetY() { return 0; }
    virtual void addBGImage();
    virtual void addTitleNode(engine::Node* node);
    virtual void addMessageNode(engine::Node* node);
    virtual void addButtonNode(engine::Node* node);
    /// What every button of the popup calls.
    virtual void onPopupButtonClick(engine::Ref* sender);

private:
    static LayerPopup* make(const std::string& titleFile, const std::string& message, engine::Node* buttons,
                            int result);
    void addMask();
    /// Adds a part of the layout, raised by the offset.
    void addPart(engine::Node* node, engine::Vec2 anchor, engine::Vec2 position);
    void onMaskTap(engine::Ref*);
    void report();

    engine::WeakRef<engine::Node> m_mask;
    int m_result = POPUP_RESULT_CANCEL;
    PopupHandler m_handler;
    bool m_noClose = false;
    bool m_hasButtons = false;
};
