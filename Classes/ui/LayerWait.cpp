/*
 * Shows and hides a touch-blocking overlay with a ring picture on a given node. showLoading and
 * hideLoading find the overlay by its tag on that node, so callers keep no pointer to it. The
 * fade-in starts in init, and fadeOut replaces it with a fade-out that ends in removal.
 */
#include "Classes/ui/LayerWait.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {

// Marks the fade-in so that fadeOut can stop it; otherwise both fades would set the same opacity
// when hiding comes within the first 0.5 s.
constexpr int kFadeInTag = 0x10ad;

void fadeInFromClear(Node* node, float seconds)
{
    node->setOpacity(0);
    node->runAction(FadeIn::create(seconds))->setTag(kFadeInTag);
}

} // namespace

LayerWait::LayerWait() = default;

LayerWait::~LayerWait()
{
    log("delete LayerWait");
}

void LayerWait::showLoading(Node* node, bool spin)
{
    if (!node || node->getChildByTag(TAG_LAYER_WAIT))
        return;
    if (LayerWait* overlay = engine::create<LayerWait>(spin))
        node->addChild(overlay, kZOrder, TAG_LAYER_WAIT);
}

void LayerWait::hideLoading(Node* node)
{
    if (!node)
        return;
    auto* overlay = dynamic_cast<LayerWait*>(node->getChildByTag(TAG_LAYER_WAIT));
    if (!overlay)
        return;
    overlay->setTag(0); // a new overlay may come while this one fades
    overlay->fadeOut();
}

bool LayerWait::init(bool spin)
{
    if (!MenuLayerBase::init())
        return false;
    m_spin = spin;
    Menu* menu = createScreenMask(255);
    addChild(menu);
    Sprite* mask = maskPicture(menu);
    fadeInFromClear(mask, kFadeSeconds);
    m_mask.reset(mask);

    if (Sprite* loading = addSpriteFrame("loading.png", {0.5f, 0.5f}, {160, 284})) {
        if (spin) {
            // One turn in 3 s is 120 degrees a second. Only a spinning ring fades in; a still one
            // shows from the start.
            loading->runAction(RepeatForever::create(RotateBy::create(kTurnSeconds, 360)));
            fadeInFromClear(loading, kFadeSeconds);
        }
        m_loading.reset(loading);
    }
    log("init LayerWait");
    return true;
}

void LayerWait::fadeOut()
{
    if (Node* loading = m_loading.get()) {
        loading->stopActionByTag(kFadeInTag);
        loading->setOpacity(255);
        loading->runAction(FadeOut::create(kFadeSeconds));
    }
    // The action holds the overlay weakly, so it does not keep alive the node that owns it, and it
    // does nothing if the overlay has gone before the fade ends.
    WeakRef<Node> self(this);
    auto removeSelf = CallFunc::create([self] {
        if (Node* overlay = self.get())
            overlay->removeFromParent(true);
    });
    Node* mask = m_mask.get();
    if (!mask) {
        removeFromParent(true);
        return;
    }
    mask->stopActionByTag(kFadeInTag);
    mask->setOpacity(255);
    mask->runAction(Sequence::create(FadeOut::create(kFadeSeconds), removeSelf));
}
