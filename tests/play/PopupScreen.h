/*
 * Lets bars and popups run against a recorder in place of a full play screen. Calls that arrive
 * through PlayScreenLink are appended to calls as short strings in order of arrival, so a test can
 * compare the whole sequence. The public fields supply the answers to queries and may be changed
 * by the test at any time. A few calls also change state, as the code under test relies on the
 * result: pausing, spending a chance and using an item.
 */
#pragma once

#include "Classes/data/KGlobalData.h"
#include "Classes/play/PlayScreenLink.h"
#include "Classes/rules/KPuzzleBody_Quest.h"
#include "Classes/rules/KPuzzleBody_SinglePlay.h"
#include "Classes/ui/LayerPopup.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "tests/support/Driver.h"

#include <string>
#include <vector>

namespace playtest {

/// A plain layer standing in for a play screen under the bars and popups: it holds real rule bodies, registers
/// as the live screen while it runs, answers as a screen would and writes down every call it gets.
class PopupScreen : public engine::Layer, public PlayScreenLink
{
public:
    static PopupScreen* create(bool quest = false)
    {
        auto* screen = new PopupScreen();
        screen->m_quest = quest;
        screen->init();
        // The creator's reference goes to the autorelease pool, so the screen has to be added to a
        // scene, as sceneWith does, to outlive the pool's next drain.
        screen->autorelease();
        return screen;
    }
    static engine::Scene* sceneWith(PopupScreen* screen)
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(screen);
        return scene;
    }

    void onEnter() override
    {
        engine::Layer::onEnter();
        setLive(this);
    }
    void onExit() override
    {
        // Undone in the reverse order of onEnter, so the screen is no longer the live one while
        // the base class leaves the scene.
        clearLive(this);
        engine::Layer::onExit();
    }

    engine::Layer* screenLayer() override { return this; }
    bool isQuestScreen() const override { return m_quest; }
    int startKind() const override { return kind; }
    int tutorialKind() const override { return tutorial; }
    bool isBodyLocked() const override { return locked; }
    bool isItemInUse() const override { return itemInUse; }
    // The first argument is neither kept nor noted, so a test sees only whether play was paused or
    // resumed.
    void setPause(unsigned char, bool on) override
    {
        paused = on;
        note(on ? "pause" : "resume");
    }
    void chancePopup() override { note("chancePopup"); }
    void chanceEnd(int result, bool spent) override
    {
        note("chanceEnd " + std::to_string(result) + (spent ? " spent" : " free"));
        // Only result 0 with a spent chance lowers the count: from three chances, "chanceEnd 0
        // spent" leaves two and "chanceEnd 0 free" leaves three.
        if (result == 0 && spent)
            g_Data.ChanceSetNum(g_Data.ChanceGetNum() - 1);
    }
    void chanceAddBonus(int mode, int amount) override
    {
        note("bonus " + std::to_string(mode) + " " + std::to_string(amount));
    }
    void showHint() override { note("showHint"); }
    int tryUseItem(int index) override
    {
        // Noted before the refusal below, so a refused try shows up in calls too.
        note("tryUseItem " + std::to_string(index) + (g_Data._bFreeItemUse ? " free" : ""));
        if (refuseItems)
            return 1;
        // Stays set until itemBannerEnded, so isItemInUse answers true for as long as the banner
        // runs.
        itemInUse = true;
        return 0;
    }
    void itemBannerEnded(int index) override
    {
        itemInUse = false;
        note("doUseItem " + std::to_string(index));
    }
    void tutorialItemUsed() override { note("tutorialItemUsed"); }
    void leaveForMainMenu(int type) override { note("mainMenu " + std::to_string(type)); }
    void continueLevelFailed() override { note("continueLevelFailed"); }
    void sendMissionComplete(int result) override { note("sendMissionComplete " + std::to_string(result)); }
    void openItemShop() override { note("openItemShop"); }
    void doLevelCompleteBegin() override { note("doLevelCompleteBegin"); }
    void runPageTurn() override { note("runPageTurn"); }
    void levelRetry() override { note("levelRetry"); }
    void set_Life(int n) override { note("set_Life " + std::to_string(n)); }
    void restartGame(bool unused) override { note(unused ? "restartGame true" : "restartGame false"); }
    void helpPagesClosed() override { note("helpPagesClosed"); }
    void endPrepareForGame() override { note("endPrepareForGame"); }
    void ACT_scoreBoardMissionClear(bool justFilled) override { note(justFilled ? "shake" : "no shake"); }

    // Nothing here empties calls; a test that wants only the later ones clears it between steps.
    void note(const std::string& call) { calls.push_back(call); }

    int kind = 1;
    int tutorial = 0;
    bool locked = false;
    bool itemInUse = false;
    bool paused = false;
    // Makes tryUseItem answer 1 and leave itemInUse alone.
    bool refuseItems = false;
    std::vector<std::string> calls;
    KPuzzleBody_SinglePlay classicBody;
    KPuzzleBody_Quest questBody;

private:
    bool m_quest = false;
};

/// The button with this tag of the first message box in the running scene, or null.
inline engine::MenuItem* popupButton(testsupport::Driver& d, int tag)
{
    // Only the first box found is searched, so null can mean that no box is up or that this one
    // has no such button.
    auto* question = d.find<LayerPopup>();
    if (!question)
        return nullptr;
    for (engine::MenuItem* item : d.findAll<engine::MenuItem>(question))
        if (item->getTag() == tag)
            return item;
    return nullptr;
}

} // namespace playtest
