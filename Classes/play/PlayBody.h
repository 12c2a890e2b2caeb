/*
 * Gives the board view, the effects and the screens one interface to either rule body. PlayBodyOf
 * is the adapter: it holds a reference to the body and passes calls on, so nothing is cached and a
 * write through a returned reference changes the body itself. The small flag and cell helpers are
 * built on the virtual accessors and so work the same for both bodies.
 */
#pragma once

#include "Classes/rules/KPuzzleBody_Base.h"

#include <cstdint>

/// The fields of a rule body that the board view and the effects read and write, whichever of the two bodies
/// a screen plays with. The screens hand the view a `PlayBodyOf` their own body.
class PlayBody
{
public:
    // Allows an adapter to be deleted through this base. The rule body behind it is not destroyed
    // with it.
    virtual ~PlayBody() = default;
    // The reference leads into the rule body and is valid only as long as that body lives. This
    // holds for every accessor here that returns a reference.
    virtual KPuzzleData& data() = 0;
    virtual std::uint32_t& flags() = 0;
    virtual float& changeTime() = 0;
    virtual float& crashTime() = 0;
    virtual float& dropTime() = 0;
    virtual std::int16_t& pointCount() = 0;
    virtual std::int16_t paintColor() const = 0;
    // Returns a copy. The index is passed on without a range check, and a negative one would
    // become a huge unsigned value, so the caller must stay within the body's points.
    virtual stPathPoint point(int i) const = 0;
    virtual std::int16_t selectX() const = 0;
    virtual std::int16_t selectY() const = 0;
    virtual std::int16_t changeX1() const = 0;
    virtual std::int16_t changeY1() const = 0;
    virtual std::int16_t changeX2() const = 0;
    virtual std::int16_t changeY2() const = 0;
    virtual std::int16_t showIndex() const = 0;
    virtual std::int16_t resultState() const = 0;
    // Asks the body's getMovePoint() instead of reading a field as most of its neighbours do.
    virtual int movesLeft() const = 0;
    virtual int life() const = 0;
    virtual int effectCount() const = 0;
    // Gives only the id of the effect entry. Valid indexes run from 0 to effectCount() - 1.
    virtual int effectItem(int j) const = 0;
    // A copy of the slot, so changing it does not alter the body; using an item goes through
    // useItem().
    virtual stItemSlot item(int slot) const = 0;

    // What the screens' shared steps of a game's life read and set: entering, continuing, saving, items.
    virtual std::int16_t state() const = 0;
    virtual void setState(std::int16_t state) = 0;
    virtual void setResultState(std::int16_t state) = 0;
    virtual std::int32_t playType() const = 0;
    /// How the screen takes its next entering: 0 sets the game up; any other enters it again as it stands (1
    /// every time, as after the shop, the others once).
    virtual std::int32_t& returnMode() = 0;
    // Fills the caller's record and leaves the body as it is.
    virtual void save(stPuzzleBody& record) const = 0;
    virtual void useItem(int slot) = 0;
    virtual int itemCount() const = 0;
    virtual void makeRandomItem() = 0;

    // Touch controls and hints, as the rule body takes them.
    virtual bool checkSelectable(int x, int y) const = 0;
    virtual bool checkEffect(int item) const = 0;
    virtual bool selectRune(int x, int y) = 0;
    virtual int paintPoint(int x, int y) = 0;
    virtual int crashPoint(int x, int y) = 0;
    virtual void doPaint() = 0;
    virtual void doCrash() = 0;
    virtual bool makeHint(stHintArray& hint) = 0;

    // True if at least one of the given bits is set, not only if all are: flags 5 tested with 6
    // share bit 4 and give true. It can't be const because flags() hands out a writable reference.
    bool has(std::uint32_t flag) { return (flags() & flag) != 0; }
    void set(std::uint32_t flag) { flags() |= flag; }
    void clear(std::uint32_t flag) { flags() &= ~flag; }
    const KPuzzleCell* cell(int x, int y) { return data().m_Board.GetCell(x, y); }
};

/// `PlayBody` over one concrete rule body.
template <class Body> class PlayBodyOf final : public PlayBody
{
public:
    // Takes no ownership, so the body must outlive the adapter.
    explicit PlayBodyOf(Body& body) : m_body(body) {}
    KPuzzleData& data() override { return m_body.m_PuzzleData; }
    std::uint32_t& flags() override { return m_body.m_nFlags; }
    float& changeTime() override { return m_body.m_fChangeTime; }
    float& crashTime() override { return m_body.m_fCrashTime; }
    float& dropTime() override { return m_body.m_fDropTime; }
    std::int16_t& pointCount() override { return m_body.m_sPointCount; }
    std::int16_t paintColor() const override { return m_body.m_sPaintColor; }
    stPathPoint point(int i) const override { return m_body.m_Point[static_cast<std::size_t>(i)]; }
    std::int16_t selectX() const override { return m_body.m_sSelectX; }
    std::int16_t selectY() const override { return m_body.m_sSelectY; }
    std::int16_t changeX1() const override { return m_body.m_sChangeX1; }
    std::int16_t changeY1() const override { return m_body.m_sChangeY1; }
    std::int16_t changeX2() const override { return m_body.m_sChangeX2; }
    std::int16_t changeY2() const override { return m_body.m_sChangeY2; }
    std::int16_t showIndex() const override { return m_body.m_sShowIndex; }
    std::int16_t resultState() const override { return m_body.m_sResultState; }
    int movesLeft() const override { return m_body.getMovePoint(); }
    int life() const override { return m_body.m_nLife; }
    int effectCount() const override { return m_body.m_sEffectCount; }
    int effectItem(int j) const override { return m_body.m_Effect[static_cast<std::size_t>(j)].m_sID; }
    stItemSlot item(int slot) const override { return m_body.m_Item[static_cast<std::size_t>(slot)]; }
    std::int16_t state() const override { return m_body.m_sState; }
    void setState(std::int16_t state) override { m_body.m_sState = state; }
    void setResultState(std::int16_t state) override { m_body.m_sResultState = state; }
    std::int32_t playType() const override { return m_body.m_nPlayType; }
    std::int32_t& returnMode() override { return m_body.m_nReturnMode; }
    void save(stPuzzleBody& record) const override { m_body.Save(record); }
    void useItem(int slot) override { m_body.doUseItem(slot); }
    int itemCount() const override { return m_body.m_sItemCount; }
    void makeRandomItem() override { m_body.GD__MakeItemByRandom(); }
    bool checkSelectable(int x, int y) const override
    {
        // Coordinates are narrowed to short and negative ones are passed on, so the body's own
        // check has to judge them.
        return m_body.CheckSelectable(static_cast<short>(x), static_cast<short>(y));
    }
    bool checkEffect(int item) const override { return m_body.CheckEffect(static_cast<short>(item)); }
    bool selectRune(int x, int y) override
    {
        // The body takes unsigned coordinates here, where -1 would turn into 65535. Negative ones
        // are therefore refused before the cast and count as nothing selected.
        return x >= 0 && y >= 0 &&
               m_body.CTRL_SelectRune(static_cast<unsigned short>(x), static_cast<unsigned short>(y));
    }
    int paintPoint(int x, int y) override
    {
        // The body's int result is handed back unchanged, as in crashPoint().
        return m_body.CTRL_PaintPoint(static_cast<short>(x), static_cast<short>(y));
    }
    int crashPoint(int x, int y) override
    {
        return m_body.CTRL_CrashPoint(static_cast<short>(x), static_cast<short>(y));
    }
    void doPaint() override { m_body.GD__DoPaint(); }
    void doCrash() override { m_body.GD__DoCrash(); }
    bool makeHint(stHintArray& hint) override { return m_body.MakeHint(hint); }

private:
    Body& m_body;
};
