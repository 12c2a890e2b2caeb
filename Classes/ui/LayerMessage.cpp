/*
 * Puts a timed notice over a play screen and holds back touches until it is gone. The toast is
 * built and handed to its parent in show; one sequence, started in initWithInstant, then drives it
 * through shrink to end. The parent's touches are switched off at the start and on again in end,
 * so the two must stay paired.
 */
#include "Classes/ui/LayerMessage.h"

#include "Classes/data/KGlobalData.h"
#include "Classes/ui/LayerMessageDelegate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

LayerMessage::LayerMessage() = default;

LayerMessage::~LayerMessage()
{
    log("delete LayerMessage");
}

LayerMessage* LayerMessage::show(Layer* parent, const std::string& text)
{
    if (!parent)
        return nullptr;
    // A new toast carries one reference: it is released on failure, or autoreleased and then kept
    // by the parent that takes it as a child.
    auto* toast = new LayerMessage();
    if (!toast->initWithInstant(parent, text)) {
        toast->release();
        return nullptr;
    }
    toast->autorelease();
    parent->addChild(toast, kZOrder);
    return toast;
}

bool LayerMessage::initWithInstant(Layer* parent, const std::string& text)
{
    if (!MenuLayerBase::init())
        return false;
    setTouchEnabled(true);
    m_parent.reset(parent);
    if (parent)
        parent->setTouchEnabled(false);

    addChild(createScreenMask(0));

    if (Sprite* box = Sprite::create("ui_bg.png")) {
        box->setTextureRect(Rect(0, 0, 320, 150));
        box->setPosition({160, 240});
        addChild(box);
        box->setScale(1, 0);
        box->runAction(ScaleTo::create(kGrowSeconds, 1, 1));
        m_box.reset(box);
    }
    if (LabelTTF* label = LabelTTF::create(text, kFontName, 18, Size(260, 60), TextHAlignment::Center)) {
        label->setPosition({160, 230});
        addChild(label);
        label->setScale(1, 0);
        label->runAction(ScaleTo::create(kGrowSeconds, 1));
        m_label.reset(label);
    }
    // The first delay runs alongside the growth: shrink comes at 1.5 s and end at 1.7 s, so the
    // notice stands at full height for 1.3 s.
    runAction(Sequence::create(DelayTime::create(kShownSeconds), CallFunc::create(this, &LayerMessage::shrink),
                               DelayTime::create(kGrowSeconds), CallFunc::create(this, &LayerMessage::end)));
    log("init LayerMessage Constant");
    return true;
}

void LayerMessage::shrink()
{
    for (const WeakRef<Node>* part : {&m_box, &m_label}) {
        if (Node* node = part->get())
            node->runAction(ScaleTo::create(kGrowSeconds, 1, 0));
    }
}

void LayerMessage::end()
{
    if (getParent()) {
        if (Layer* parent = m_parent.get())
            parent->setTouchEnabled(true);
    }
    // The play screen is told while the toast still exists; the quest pointer is used only when
    // the first is null. Removal comes last, as it may destroy this object.
    if (g_Data._pPuzzleMessage)
        g_Data._pPuzzleMessage->onLayerMessageEnded();
    else if (g_Data._pPuzzleMessageQuest)
        g_Data._pPuzzleMessageQuest->onLayerMessageEnded();
    removeFromParent(true);
}
