// Items, timed effects, the paint and crash paths and the hint search. Included once, by KPuzzleBody_Base.cpp.

template <class Logic> int KPuzzleBody_Base<Logic>::effectIndex(int item) const
{
    for (int i = 0; i < m_sEffectCount && i < kMaxEffects; ++i)
        if (m_Effect[static_cast<std::size_t>(i)].m_sID == item)
            return i;
    return -1;
}

template <class Logic> void KPuzzleBody_Base<Logic>::addEffectTurns(int item, int turns)
{
    const int i = effectIndex(item);
    if (i >= 0) {
        stItemEffect& effect = m_Effect[static_cast<std::size_t>(i)];
        effect.m_sTurns = static_cast<std::int16_t>(std::min<int>(effect.m_sTurns + turns, INT16_MAX));
    } else if (m_sEffectCount < kMaxEffects) {
        m_Effect[static_cast<std::size_t>(m_sEffectCount++)] = {static_cast<std::int16_t>(item),
                                                                static_cast<std::int16_t>(turns)};
    }
}

template <class Logic> void KPuzzleBody_Base<Logic>::takeEffectTurns(int item, int turns)
{
    const int i = effectIndex(item);
    if (i < 0)
        return;
    stItemEffect& effect = m_Effect[static_cast<std::size_t>(i)];
    effect.m_sTurns = static_cast<std::int16_t>(effect.m_sTurns - turns);
    if (effect.m_sTurns >= 1)
        return;
    for (int j = i; j + 1 < m_sEffectCount; ++j)
        m_Effect[static_cast<std::size_t>(j)] = m_Effect[static_cast<std::size_t>(j + 1)];
    --m_sEffectCount;
}

template <class Logic> void KPuzzleBody_Base<Logic>::decayEffects()
{
    int kept = 0;
    for (int i = 0; i < m_sEffectCount; ++i) {
        stItemEffect effect = m_Effect[static_cast<std::size_t>(i)];
        effect.m_sTurns = static_cast<std::int16_t>(effect.m_sTurns - 1);
        if (effect.m_sTurns > 0)
            m_Effect[static_cast<std::size_t>(kept++)] = effect;
    }
    m_sEffectCount = static_cast<std::int16_t>(kept);
}

template <class Logic> void KPuzzleBody_Base<Logic>::emptySlots(bool enable)
{
    for (stItemSlot& slot : m_Item) {
        slot.m_sID = -1;
        slot.m_cUses = -1;
        if (enable)
            slot.m_bEnabled = 1;
    }
}

template <class Logic> bool KPuzzleBody_Base<Logic>::putInFreeSlot(int item, int uses, bool keepEnabled)
{
    for (stItemSlot& slot : m_Item)
        if (slot.m_sID == -1) {
            slot.m_sID = static_cast<std::int16_t>(item);
            slot.m_cUses = static_cast<std::int8_t>(std::clamp(uses, -1, static_cast<int>(INT8_MAX)));
            if (!keepEnabled)
                slot.m_bEnabled = 1;
            ++m_sItemCount;
            return true;
        }
    return false;
}

template <class Logic> int KPuzzleBody_Base<Logic>::tryUseItem(int slot) const
{
    if (m_nFlags & PZBODY_LOCKED)
        return USEITEM_LOCKED;
    int item = slot;
    if (!g_Data._bFreeItemUse) {
        if (slot < 0 || slot >= kItemSlots || m_sItemCount < 1)
            return USEITEM_NOITEM;
        item = m_Item[static_cast<std::size_t>(slot)].m_sID;
        if (item == -1)
            return USEITEM_NOITEM;
    }
    const bool paint = CheckEffect(ITEM_PAINT), crash = CheckEffect(ITEM_CRASH), jump = CheckEffect(ITEM_JUMPSWAP);
    switch (item) {
    case ITEM_DOUBLESPIRIT:
    case ITEM_DOUBLEMANA:
    case ITEM_MANAPLUS5:
    case ITEM_MANAPLUS1:
        return CheckEffect(static_cast<short>(item)) ? USEITEM_ALREADYACTIVE : USEITEM_OK;
    case ITEM_PAINT:
        return paint ? USEITEM_ALREADYACTIVE : crash ? USEITEM_CRASHACTIVE : jump ? USEITEM_JUMPACTIVE : USEITEM_OK;
    case ITEM_CRASH:
        return paint ? USEITEM_PAINTACTIVE : crash ? USEITEM_ALREADYACTIVE : jump ? USEITEM_JUMPACTIVE : USEITEM_OK;
    case ITEM_JUMPSWAP:
        return paint ? USEITEM_PAINTACTIVE : crash ? USEITEM_CRASHACTIVE : jump ? USEITEM_ALREADYACTIVE : USEITEM_OK;
    case ITEM_GATHERSPIRIT:
    case ITEM_WINDOFCHANGE:
    case ITEM_MAKESPIRIT:
        return USEITEM_OK;
    default:
        return USEITEM_NOITEM;
    }
}

template <class Logic> void KPuzzleBody_Base<Logic>::doUseItem(int slot)
{
    int item = slot;
    if (!g_Data._bFreeItemUse) {
        if (slot < 0 || slot >= kItemSlots)
            return;
        const stItemSlot& chosen = m_Item[static_cast<std::size_t>(slot)];
        if (chosen.m_cUses < 1 || m_sItemCount < 1)
            return;
        item = chosen.m_sID;
        if (!consumeItem(slot))
            return;
    }
    if (item < 0 || item >= kItemIds)
        return;
    post(PZMSG_USEITEM, static_cast<std::uint16_t>(item));
    switch (item) {
    case ITEM_MANAPLUS1:
        addEffectTurns(item, 30000);
        break;
    case ITEM_PAINT:
    case ITEM_CRASH:
        addEffectTurns(item, 1);
        m_sPointCount = 0;
        break;
    case ITEM_GATHERSPIRIT:
        _GatherSpiritByItem();
        break;
    case ITEM_WINDOFCHANGE:
        _WindOfChange();
        m_sState = PZSTATE_ITEMWAIT;
        m_nFlags = (m_nFlags & ~PZBODY_SELECTED) | PZBODY_LOCKED;
        post(PZMSG_ITEMEFFECT);
        break;
    case ITEM_MAKESPIRIT:
        _CreateSpirit(2);
        for (stItemSlot& held : m_Item)
            if (held.m_sID == ITEM_MAKESPIRIT && held.m_cUses > 0) {
                held.m_bEnabled = 0;
                break;
            }
        break;
    default:
        addEffectTurns(item, 1);
        break;
    }
}

template <class Logic> void KPuzzleBody_Base<Logic>::_GatherSpiritByItem()
{
    KPuzzleBoard& board = m_PuzzleData.m_Board;
    for (int y = 0; y < board.m_bRows; ++y)
        for (int x = 0; x < board.m_bCols; ++x) {
            KPuzzleCell& cell = board.at(x, y);
            if (!cell.has(PZCELL_SPIRIT))
                continue;
            rewardSpirit(1);
            ++m_nSpiritGain;
            cell.clear(PZCELL_SPIRIT);
            post(PZMSG_GATHERSPIRIT, 1, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
        }
}

template <class Logic> void KPuzzleBody_Base<Logic>::_WindOfChange()
{
    KPuzzleBoard& board = m_PuzzleData.m_Board;
    constexpr int kMaxCells = 64;
    const int w = board.m_bCols, n = std::min(w * board.m_bRows, kMaxCells);
    std::array<KPuzzleCell, kMaxCells> pool, out;
    for (int i = 0; i < n; ++i)
        pool[static_cast<std::size_t>(i)] = board.at(i % w, i / w);
    for (int j = 0; j < n; ++j) {
        const int i = n - 1 - j;
        const int k = std::rand() % (i + 1);
        out[static_cast<std::size_t>(j)] = pool[static_cast<std::size_t>(k)];
        pool[static_cast<std::size_t>(k)] = pool[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < n; ++i)
        board.at(i % w, i / w) = out[static_cast<std::size_t>(i)];
}

template <class Logic> void KPuzzleBody_Base<Logic>::_CreateSpirit(int count)
{
    for (int i = 0; i < count; ++i)
        GD__MakeSpiritToCellByRandom(kSpiritTurns);
    post(PZMSG_BOARDCHANGED, BOARDCHANGED_SPIRITS);
    post(PZMSG_ENDOFTURN, 0, 0);
}

template <class Logic> int KPuzzleBody_Base<Logic>::CTRL_PaintPoint(short x, short y)
{
    if (m_sPointCount >= kMaxPathPoints)
        return kPathFull;
    const KPuzzleCell* cell = m_PuzzleData.m_Board.GetCell(x, y);
    if (!cell)
        return m_sPointCount;
    if (m_sPointCount == 0) {
        m_sPaintColor = static_cast<std::int16_t>(cell->lowestColor());
        m_Point[0] = {x, y};
        m_sPointCount = 1;
        return m_sPointCount;
    }
    for (int i = 0; i < m_sPointCount; ++i)
        if (m_Point[static_cast<std::size_t>(i)].x == x && m_Point[static_cast<std::size_t>(i)].y == y) {
            if (i == m_sPointCount - 1)
                --m_sPointCount;
            return m_sPointCount;
        }
    const stPathPoint last = m_Point[static_cast<std::size_t>(m_sPointCount - 1)];
    if (this->Changable(m_PuzzleData, last.x, last.y, x, y, 2))
        m_Point[static_cast<std::size_t>(m_sPointCount++)] = {x, y};
    return m_sPointCount;
}

template <class Logic> int KPuzzleBody_Base<Logic>::CTRL_CrashPoint(short x, short y)
{
    if (m_sPointCount >= kMaxPathPoints)
        return kPathFull;
    if (!m_PuzzleData.m_Board.contains(x, y))
        return m_sPointCount;
    for (int i = 0; i < m_sPointCount; ++i)
        if (m_Point[static_cast<std::size_t>(i)].x == x && m_Point[static_cast<std::size_t>(i)].y == y) {
            if (i == m_sPointCount - 1)
                --m_sPointCount;
            return m_sPointCount;
        }
    m_Point[static_cast<std::size_t>(m_sPointCount++)] = {x, y};
    return m_sPointCount;
}

template <class Logic> void KPuzzleBody_Base<Logic>::GD__DoPaint()
{
    if (m_sPointCount < 2)
        return;
    KPuzzleBoard& board = m_PuzzleData.m_Board;
    const KPuzzleCell& first = board.at(m_Point[0].x, m_Point[0].y);
    const int low = first.lowestColor();
    const std::uint16_t bit = low < 0 ? 0 : static_cast<std::uint16_t>(1u << low);
    const std::int16_t colour = first.m_sColor;
    for (int i = 1; i < m_sPointCount; ++i) {
        KPuzzleCell& cell = board.at(m_Point[static_cast<std::size_t>(i)].x, m_Point[static_cast<std::size_t>(i)].y);
        cell.clear(PZCELL_COLORMASK);
        cell.set(bit);
        cell.m_sColor = colour;
    }
    m_sState = PZSTATE_ITEMWAIT;
    m_nFlags = (m_nFlags & ~PZBODY_SELECTED) | PZBODY_LOCKED;
    post(PZMSG_BOARDCHANGED, BOARDCHANGED_PAINT);
    takeEffectTurns(ITEM_PAINT, 1);
}

template <class Logic> void KPuzzleBody_Base<Logic>::GD__DoCrash()
{
    if (m_sPointCount < 1)
        return;
    for (int i = 0; i < m_sPointCount; ++i)
        m_PuzzleData.m_Board.at(m_Point[static_cast<std::size_t>(i)].x, m_Point[static_cast<std::size_t>(i)].y)
            .set(PZCELL_MATCHED);
    m_sState = PZSTATE_ITEMCRASH;
    m_nFlags = (m_nFlags & ~PZBODY_SELECTED) | PZBODY_LOCKED;
    post(PZMSG_BOARDCHANGED, BOARDCHANGED_CRASH);
    takeEffectTurns(ITEM_CRASH, 1);
}

template <class Logic> void KPuzzleBody_Base<Logic>::GD__MakeItemByRandom()
{
    const auto held = [this](int item) {
        for (const stItemSlot& slot : m_Item)
            if (slot.m_sID == item)
                return true;
        return false;
    };
    int item;
    do {
        const int draw = m_PuzzleData.m_Random.getInt(0, 100);
        item = draw < 20   ? ITEM_MANAPLUS1
               : draw < 40 ? ITEM_MANAPLUS5
               : draw < 60 ? ITEM_CRASH
               : draw < 80 ? ITEM_WINDOFCHANGE
                           : ITEM_JUMPSWAP;
    } while (held(item));
    insertRandomItem(item);
}

namespace {
struct HintNeighbour
{
    int dx, dy, angle;
};
// The order in which the hint search tries a cell's neighbours, with the arrow's angle.
constexpr HintNeighbour kHintNeighbours[] = {{-1, 0, -90}, {-1, -1, 315}, {-1, 1, 225}, {1, 0, 90},
                                             {1, -1, 45},  {1, 1, 135},   {0, -1, 0},   {0, 1, 180}};

/// The walk goes column by column and tries every neighbour of each cell, so a pair whose other cell
/// comes earlier in the walk was tried already, from that cell: the same swap, the same board.
bool visitedBefore(int x, int y, int tx, int ty)
{
    return tx < x || (tx == x && ty < y);
}
} // namespace

template <class Logic> bool KPuzzleBody_Base<Logic>::findHintSwap(stHintArray::Entry& out)
{
    KPuzzleData& scratch = m_HintPuzzleData;
    KPuzzleBoard& board = scratch.m_Board;
    // On a settled board a swap can only make a run on the lines through the two cells it moved.
    const bool settled = !this->hasAnyLine(scratch);
    for (int x = 0; x < board.m_bCols; ++x)
        for (int y = 0; y < board.m_bRows; ++y)
            for (const HintNeighbour& n : kHintNeighbours) {
                const int tx = x + n.dx, ty = y + n.dy;
                if (visitedBefore(x, y, tx, ty) ||
                    !this->Changable(scratch, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                     static_cast<std::int16_t>(tx), static_cast<std::int16_t>(ty), 2))
                    continue;
                const auto ux = static_cast<std::uint8_t>(x), uy = static_cast<std::uint8_t>(y);
                const auto vx = static_cast<std::uint8_t>(tx), vy = static_cast<std::uint8_t>(ty);
                board.ChangeCell(ux, uy, vx, vy);
                const bool line = settled ? this->hasLineThrough(scratch, x, y) || this->hasLineThrough(scratch, tx, ty)
                                          : this->hasAnyLine(scratch);
                if (line) {
                    out = {ux, uy, vx, vy, n.angle};
                    return true;
                }
                board.ChangeCell(ux, uy, vx, vy);
            }
    return false;
}

template <class Logic> bool KPuzzleBody_Base<Logic>::MakeHint(stHintArray& hint)
{
    hint.count = 0;
    m_HintPuzzleData.CopyData(m_PuzzleData);
    if (findHintSwap(hint.entry[0])) {
        hint.count = 1;
        return true;
    }
    m_HintPuzzleData.CopyData(m_PuzzleData);
    KPuzzleBoard& board = m_HintPuzzleData.m_Board;
    for (int x = 0; x < board.m_bCols; ++x)
        for (int y = 0; y < board.m_bRows; ++y)
            for (const HintNeighbour& n : kHintNeighbours) {
                const int tx = x + n.dx, ty = y + n.dy;
                if (visitedBefore(x, y, tx, ty) ||
                    !this->Changable(m_HintPuzzleData, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                     static_cast<std::int16_t>(tx), static_cast<std::int16_t>(ty), 2))
                    continue;
                const auto ux = static_cast<std::uint8_t>(x), uy = static_cast<std::uint8_t>(y);
                const auto vx = static_cast<std::uint8_t>(tx), vy = static_cast<std::uint8_t>(ty);
                board.ChangeCell(ux, uy, vx, vy);
                if (findHintSwap(hint.entry[1])) {
                    hint.entry[0] = {ux, uy, vx, vy, n.angle};
                    hint.count = 2;
                    return true;
                }
                board.ChangeCell(ux, uy, vx, vy);
            }
    return false;
}
