#pragma once

namespace engine {
class Layer;
}

/// What the in-game bars and popups ask of the live play screen, classic or quest.
///
/// A play screen registers itself while it is in the running scene (`setLive` on entering, `clearLive` on
/// leaving); the bars and popups find it through `live()` when a tap arrives, so a popup that outlives its
/// screen finds nothing and does nothing. The names are the screens' own operations.
class PlayScreenLink
{
public:
    /// The screen in the running scene, or null.
    static PlayScreenLink* live();
    static void setLive(PlayScreenLink* screen);
    /// Forgets the screen, when it is still the live one.
    static void clearLive(PlayScreenLink* screen);

    virtual engine::Layer* screenLayer() = 0;
    virtual bool isQuestScreen() const = 0;
    virtual int startKind() const = 0;
    virtual int tutorialKind() const = 0;
    /// The rule body takes no input (a swap, a match or a level end runs).
    virtual bool isBodyLocked() const = 0;
    /// An item's banner is up; its use has begun and not yet been applied.
    virtual bool isItemInUse() const = 0;

    /// Holds or frees the body for a popup (classic: the pause byte, quest: the busy byte).
    virtual void setPause(unsigned char reason, bool paused) = 0;
    virtual void chancePopup() = 0;
    virtual void chanceEnd(int result, bool spent) = 0;
    virtual void chanceAddBonus(int mode, int amount) = 0;
    virtual void showHint() = 0;
    /// 0 when the item's use begins; with `_bFreeItemUse` set the argument is an item id, else a slot.
    virtual int tryUseItem(int index) = 0;
    /// The item banner has closed: the screen leaves its item-in-use state and applies the item.
    virtual void itemBannerEnded(int index) = 0;
    /// The classic tutorial hears of an item tap (the quest screen has no tutorial).
    virtual void tutorialItemUsed() {}

    /// Replaces the running scene by the main menu of this `SubLayerType` through a 1 s cross-fade, with the
    /// menu music. The saved game has been dropped already.
    virtual void leaveForMainMenu(int subLayerType) = 0;

    // The continue popups.
    virtual void continueLevelFailed() = 0;
    virtual void sendMissionComplete(int result) = 0;
    /// Opens the item shop over the screen (z-order 11, tag `TAG_ITEM_SHOP`).
    virtual void openItemShop() = 0;

    // The result popup.
    virtual void doLevelCompleteBegin() = 0;
    virtual void runPageTurn() = 0;
    virtual void levelRetry() = 0;
    /// The quest retry: the lives it brings, then the stage again while a life is left.
    virtual void set_Life(int n) { (void)n; }
    virtual void restartGame(bool unused) { (void)unused; }

    // The quest screen's mission popup and help pages.
    virtual void endPrepareForGame() {}
    /// The help pages have closed; the quest screen lets its stage go on.
    virtual void helpPagesClosed() {}
    virtual void ACT_scoreBoardMissionClear(bool justFilled) { (void)justFilled; }

protected:
    ~PlayScreenLink() = default;
};
