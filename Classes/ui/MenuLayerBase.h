#pragma once

#include "engine/base/WeakRef.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class LabelTTF;
class Menu;
class MenuItemSprite;
class Sprite;
} // namespace engine

/// How a layer enters and leaves the screen: at once, or sliding in from one edge to (0, 0) and back out to it.
enum LayerAnimType : int
{
    LAYER_ANIM_NONE = 0,
    LAYER_ANIM_TOP = 1,
    LAYER_ANIM_BOTTOM = 2,
    LAYER_ANIM_LEFT = 3,
    LAYER_ANIM_RIGHT = 4,
};

/// The tag of the loading overlay on a node; a layer that carries it refuses to close.
constexpr int TAG_LAYER_WAIT = 8;

/// The layer that screens, popups and overlays derive from.
///
/// It enters with `addLayerToParent` (at once, or sliding from an edge while the parent takes no touch), leaves
/// with `closeLayer` (by a button, or by the back key when `handleBackButton` says so), and tells its close handler
/// once, when it has gone. The factories build the sprites, labels and buttons that screens are made of; a button's
/// tap calls a member function of the layer:
///
///     addChild(createMenu(createMenuItemSprite("btn_back.png", &HelpLayer::onBack, {0.5f, 0.5f}, {40, 530})));
///     shop->setCloseHandler(this, &MainMenuLayer::onCloseShop);
///     shop->addLayerToParent(this, LAYER_ANIM_LEFT);
class MenuLayerBase : public engine::Layer
{
public:
    using CloseHandler = std::function<void(engine::Node* closed)>;

    static constexpr float kSlideSeconds = 0.15f;
    static constexpr float kSlideEaseRate = 2.0f;
    static constexpr const char* kFontName = "godo-b.ttf";
    static constexpr int kCountBadgeTag = 102;

    MenuLayerBase();
    ~MenuLayerBase() override;
    bool init() override;
    void onEnter() override;
    void onBackKey() override;

    /// Whether the layer takes the platform's back key (which closes it).
    virtual bool handleBackButton() { return false; }
    /// Closes the layer, sliding out the way it came; refused while the loading overlay is on it.
    virtual void closeLayer();

    /// Adds this layer to the parent and starts its entry; a sliding entry blocks the parent's touches while it
    /// runs (when the parent is a MenuLayerBase).
    void addLayerToParent(engine::Node* parent, LayerAnimType type);

    /// Told once, when the layer has closed; replaces any earlier handler. The member form holds the target weakly.
    void setCloseHandler(CloseHandler handler) { m_closeHandler = std::move(handler); }
    template <class T> void setCloseHandler(T* target, void (T::*fn)(engine::Node*))
    {
        engine::WeakRef<engine::Ref> weak(static_cast<engine::Ref*>(target));
        setCloseHandler([weak, fn](engine::Node* closed) {
            if (engine::Ref* alive = weak.get())
                (static_cast<T*>(alive)->*fn)(closed);
        });
    }

    /// Puts a full-screen invisible menu over this layer that swallows every touch, or takes it away.
    void blockInputEvent(bool block);
    bool isInputBlocked() const { return static_cast<bool>(m_inputBlocker); }

    // Building blocks: each adds its product to `parent` (this layer when null) and returns it; null when the
    // picture is missing, and then nothing is added.
    engine::Sprite* addSprite(const std::string& file, engine::Vec2 anchor, engine::Vec2 position, int zOrder = 0,
                              engine::Node* parent = nullptr, int tag = engine::Node::kInvalidTag);
    engine::Sprite* addSpriteFrame(const std::string& frameName, engine::Vec2 anchor, engine::Vec2 position,
                                   int zOrder = 0, engine::Node* parent = nullptr, int tag = engine::Node::kInvalidTag);
    /// A one-line label in the game's face.
    engine::LabelTTF* addLabelTTF(const std::string& text, float fontSize, engine::Color3B color, engine::Vec2 anchor,
                                  engine::Vec2 position, int zOrder = 0, engine::Node* parent = nullptr,
                                  int tag = engine::Node::kInvalidTag);

    /// A one-picture button (not added); null when the picture is missing.
    engine::MenuItemSprite* createMenuItemSprite(const std::string& file, engine::MenuItem::Callback onTap,
                                                 engine::Vec2 anchor, engine::Vec2 position);
    template <class T>
    engine::MenuItemSprite* createMenuItemSprite(const std::string& file, void (T::*fn)(engine::Ref*),
                                                 engine::Vec2 anchor, engine::Vec2 position)
    {
        return createMenuItemSprite(file, bind(fn), anchor, position);
    }
    /// A menu at (0, 0) holding the item (empty when the item is null); not added.
    static engine::Menu* createMenu(engine::MenuItem* item);
    /// A menu whose one item is a full-screen mask of "ui_bg.png" at the given opacity: it swallows every touch
    /// that reaches it, calling `onTap` when set. Not added; the mask picture is the item's normal image.
    static engine::Menu* createScreenMask(std::uint8_t opacity, engine::MenuItem::Callback onTap = {});
    static engine::Sprite* maskPicture(engine::Menu* mask);

    // Two-picture buttons whose pressed picture stays centred over the normal one (not added; null when the
    // normal picture is missing). 3: frames, pressed shown at 1.1. 9: frames, pressed at 0.5 (a picture of twice
    // the size). 6: as 9 with a count badge. FileName: as 9 from files.
    engine::MenuItemSprite* CreateMenuItem3(const std::string& normalFrame, const std::string& pressedFrame,
                                            engine::MenuItem::Callback onTap);
    engine::MenuItemSprite* CreateMenuItem9(const std::string& normalFrame, const std::string& pressedFrame,
                                            engine::MenuItem::Callback onTap);
    engine::MenuItemSprite* CreateMenuItem6(const std::string& count, const std::string& normalFrame,
                                            const std::string& pressedFrame, engine::MenuItem::Callback onTap);
    engine::MenuItemSprite* CreateMenuItemFileName(const std::string& normalFile, const std::string& pressedFile,
                                                   engine::MenuItem::Callback onTap);
    template <class T>
    engine::MenuItemSprite* CreateMenuItem3(const std::string& normal, const std::string& pressed,
                                            void (T::*fn)(engine::Ref*))
    {
        return CreateMenuItem3(normal, pressed, bind(fn));
    }
    template <class T>
    engine::MenuItemSprite* CreateMenuItem9(const std::string& normal, const std::string& pressed,
                                            void (T::*fn)(engine::Ref*))
    {
        return CreateMenuItem9(normal, pressed, bind(fn));
    }
    template <class T>
    engine::MenuItemSprite* CreateMenuItem6(const std::string& count, const std::string& normal,
                                            const std::string& pressed, void (T::*fn)(engine::Ref*))
    {
        return CreateMenuItem6(count, normal, pressed, bind(fn));
    }
    template <class T>
    engine::MenuItemSprite* CreateMenuItemFileName(const std::string& normal, const std::string& pressed,
                                                   void (T::*fn)(engine::Ref*))
    {
        return CreateMenuItemFileName(normal, pressed, bind(fn));
    }

    /// Removes, with clean-up, every direct child that carries the tag.
    void removeChildrenWithTag(int tag);
    /// Plays the sound whose id is the data word: the target of a timed call-function action,
    /// `CallFuncN::create(this, &MenuLayerBase::soundActionPlay, soundData(WAV_ITEM_ADD))`.
    void soundActionPlay(engine::Node* node, void* soundId);
    static void* soundData(int soundId)
    {
        return reinterpret_cast<void*>(static_cast<std::intptr_t>(soundId)); // NOLINT(performance-no-int-to-ptr)
    }
    /// Puts the up, down and centre nodes back at (0, 0).
    void menuLayerPositionZero();

protected:
    /// A tap callback that calls a member function of this layer while the layer lives.
    template <class T> engine::MenuItem::Callback bind(void (T::*fn)(engine::Ref*))
    {
        engine::WeakRef<engine::Ref> weak(static_cast<engine::Ref*>(this));
        return [weak, fn](engine::Ref* sender) {
            if (engine::Ref* alive = weak.get())
                (static_cast<T*>(alive)->*fn)(sender);
        };
    }
    bool isWaiting() const { return getChildByTag(TAG_LAYER_WAIT) != nullptr; }

    /// Sub-layers a screen may fill in; `menuLayerPositionZero` puts them back.
    engine::WeakRef<engine::Node> m_downNode;
    engine::WeakRef<engine::Node> m_centreNode;
    engine::WeakRef<engine::Node> m_upNode;

private:
    static engine::Vec2 startPoint(LayerAnimType type);
    void onLayerAnimEnded();
    void fireCloseHandler();
    void callCloseHandler();
    engine::Sprite* place(engine::Sprite* sprite, engine::Vec2 anchor, engine::Vec2 position, int zOrder,
                          engine::Node* parent, int tag);
    engine::MenuItemSprite* twoStateItem(engine::Sprite* normal, engine::Sprite* pressed, float pressedScale,
                                         engine::MenuItem::Callback onTap);
    void addCountBadge(engine::Node* image, const std::string& count);

    LayerAnimType m_animType = LAYER_ANIM_NONE;
    engine::RefPtr<engine::Menu> m_inputBlocker;
    CloseHandler m_closeHandler;
};
