// New runes, scoring of a match step, the end-of-move spirit rules. Included once, by KPuzzleBody_Base.cpp.

namespace {
/// Mana of one colour's line power in one step.
float manaBase(int power)
{
    static constexpr int kTable[] = {0, 0, 1, 2, 4, 8};
    return static_cast<float>(power <= 5 ? kTable[power] : 8 + 8 * (power - 5));
}

/// The colour of a new rune from one draw of 0 to 99: bands of 20.
int runeColour(int draw)
{
    return std::min(draw / 20, kRuneColors - 1);
}
} // namespace

template <class Logic> void KPuzzleBody_Base<Logic>::GD__CreateNewCell(KPuzzleData& data, KPuzzleCell* cell, bool)
{
    cell->reset();
    cell->setColor(runeColour(data.m_Random.getInt(0, 100)));
}

template <class Logic> void KPuzzleBody_Base<Logic>::First_Generate_AllRune()
{
    KPuzzleBoard& board = m_PuzzleData.m_Board;
    for (int y = 0; y < board.m_bRows; ++y)
        for (int x = 0; x < board.m_bCols; ++x)
            this->GD__CreateNewCell(m_PuzzleData, &board.at(x, y), false);
    m_nFlags |= PZBODY_GENERATING;
    post(PZMSG_GENERATING, 0, 0);
    this->MatchShape(m_PuzzleData);
    post(PZMSG_GENERATING, 0, 1);
    m_nFlags &= ~PZBODY_GENERATING;
    post(PZMSG_BOARDCHANGED, BOARDCHANGED_GENERATED);
}

template <class Logic>
void KPuzzleBody_Base<Logic>::GD__StartFall(std::uint16_t colour, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                            std::int16_t y2)
{
    const auto byte = [](std::int16_t v) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(v)); };
    post(PZMSG_FALL, colour, byte(x1) | (byte(y1) << 8) | (byte(x2) << 16) | (byte(y2) << 24), 0);
}

template <class Logic>
void KPuzzleBody_Base<Logic>::M__GatherOperation_Step1(KPuzzleData& data, KPuzzleCell& first, std::int16_t,
                                                       std::int16_t, std::int16_t length, std::int16_t kind)
{
    for (std::size_t c = 0; c < kRuneColors; ++c) {
        if ((first.m_sFlag & (1u << c)) == 0)
            continue;
        data.m_bLinePower[c] = static_cast<std::uint8_t>(data.m_bLinePower[c] + length - 2);
        ++data.m_bLineCount[c];
        ++data.directionLines(kind)[c];
    }
}

template <class Logic> void KPuzzleBody_Base<Logic>::M__GatherOperation_StepFinal(KPuzzleData& data)
{
    if (m_nFlags & PZBODY_GENERATING)
        return;
    if (m_nPlayType == 1)
        _GatherSpirit();
    if (!scoreColours(data))
        return;
    postStepTuples(data);
    postCombo(data);
}

template <class Logic> bool KPuzzleBody_Base<Logic>::scoreColours(KPuzzleData& data)
{
    bool any = false;
    for (std::size_t c = 0; c < kRuneColors; ++c) {
        m_nLineTotal += data.m_bLineCount[c];
        data.m_bMoveLines = static_cast<std::uint8_t>(data.m_bMoveLines + data.m_bLineCount[c]);
        const int power = data.m_bLinePower[c];
        if (power == 0)
            continue;
        float mana = manaBase(power) + static_cast<float>(data.m_sManaBonus);
        if (CheckEffect(ITEM_MANAPLUS5))
            mana += 5;
        if (CheckEffect(ITEM_MANAPLUS1))
            mana += 1;
        mana *= static_cast<float>(data.m_bCombo + 1);
        if (data.m_sManaRate > 0)
            mana = mana * static_cast<float>(data.m_sManaRate) / 10.0f;
        if (CheckEffect(ITEM_DOUBLEMANA))
            mana *= 2;
        data.m_fMana[c] = mana;
        data.m_nMoveMana += static_cast<std::int32_t>(mana);
        GD__ManaIncome(mana, static_cast<int>(c));
        any = true;
    }
    return any;
}

template <class Logic> void KPuzzleBody_Base<Logic>::postCombo(const KPuzzleData& data)
{
    if (data.m_bCombo == 0)
        return;
    post(PZMSG_COMBO, 0, data.m_bCombo);
    ++m_nComboCount;
    m_nMaxCombo = std::max<std::int32_t>(m_nMaxCombo, data.m_bCombo);
}

template <class Logic> void KPuzzleBody_Base<Logic>::postTuples(const KPuzzleData& data)
{
    for (std::uint8_t lines : data.m_bLineCount)
        if (lines >= 2) {
            post(PZMSG_TUPLE, 0, lines);
            ++m_nTupleCount;
        }
}

template <class Logic> void KPuzzleBody_Base<Logic>::loseLife()
{
    const int lives = m_nLife;
    m_nLife = std::max(0, m_nLife - 1); // a game played on after its last life stays at none
    m_nFlags |= PZBODY_LOCKED;
    if (lives <= 1) {
        m_sState = PZSTATE_GAMEOVERWAIT;
        post(PZMSG_GAMEOVER);
        m_sResultState = PZRESULT_GAMEOVER;
    } else {
        m_sState = PZSTATE_RETRYWAIT;
        post(PZMSG_LEVELFAIL);
        m_sResultState = PZRESULT_LEVELFAIL;
    }
}

template <class Logic> std::int32_t KPuzzleBody_Base<Logic>::hundredths(float value)
{
    return static_cast<std::int32_t>(std::clamp(static_cast<double>(value) * 100.0, -2147483648.0, 2147483647.0));
}

template <class Logic> void KPuzzleBody_Base<Logic>::writeResults() const
{
    g_Data._nResultScore = hundredths(m_fCurLevelMana);
    g_Data._nResultMoves = m_nMoveCount;
    g_Data._nResultTuples = m_nTupleCount;
    g_Data._nResultCombos = m_nComboCount;
}

template <class Logic> void KPuzzleBody_Base<Logic>::GD__ManaIncome(float mana, int colour)
{
    if (m_nFlags & PZBODY_GENERATING)
        return;
    m_fCurLevelMana = std::max(0.0f, std::trunc(m_fCurLevelMana + mana));
    m_fBestMana = std::max(m_fBestMana, mana);
    post(PZMSG_GATHERMANA, 0, static_cast<std::uint32_t>(static_cast<std::int32_t>(mana)),
         static_cast<std::uint32_t>(colour));
    onScoreChanged();
}

template <class Logic> void KPuzzleBody_Base<Logic>::_GatherSpirit()
{
    KPuzzleBoard& board = m_PuzzleData.m_Board;
    for (int y = 0; y < board.m_bRows; ++y)
        for (int x = 0; x < board.m_bCols; ++x) {
            KPuzzleCell& cell = board.at(x, y);
            if (!cell.has(PZCELL_MATCHED) || !cell.has(PZCELL_SPIRIT))
                continue;
            const int colour = cell.lowestColor();
            if (colour < 0)
                continue;
            int gain = std::max<int>(1, m_PuzzleData.m_bLineCount[static_cast<std::size_t>(colour)]);
            if (CheckEffect(ITEM_DOUBLESPIRIT))
                gain *= 2;
            rewardSpirit(gain);
            m_nSpiritGain += gain;
            cell.clear(PZCELL_SPIRIT);
            post(PZMSG_GATHERSPIRIT, static_cast<std::uint16_t>(gain), static_cast<std::uint32_t>(x),
                 static_cast<std::uint32_t>(y));
        }
}

template <class Logic> void KPuzzleBody_Base<Logic>::GD__OneMoveOperation()
{
    KPuzzleBoard& board = m_PuzzleData.m_Board;
    if (m_nFlags & PZBODY_TURN)
        for (int y = 0; y < board.m_bRows; ++y)
            for (int x = 0; x < board.m_bCols; ++x) {
                KPuzzleCell& cell = board.at(x, y);
                if (cell.m_bCount > 0 && --cell.m_bCount == 0)
                    cell.clear(PZCELL_SPIRIT);
            }
    countMoveCombos();
    if (m_PuzzleData.m_bMoveLines != 0) {
        if (m_nPlayType == 1)
            for (int line = 0; line < m_PuzzleData.m_bMoveLines; ++line)
                GD__MakeSpiritToCellByRandom(kSpiritTurns);
        return;
    }
    if (CheckEffect(ITEM_MANAPLUS1))
        takeEffectTurns(ITEM_MANAPLUS1, 30000);
    m_PuzzleData.m_sManaBonus = 0;
}

template <class Logic> bool KPuzzleBody_Base<Logic>::isFreeForSpirit(const KPuzzleCell& cell) const
{
    return !cell.has(PZCELL_RUNESTORE | PZCELL_ICE | PZCELL_SPIRIT | PZCELL_POISON);
}

template <class Logic> void KPuzzleBody_Base<Logic>::GD__MakeSpiritToCellByRandom(int turns)
{
    if (m_nFlags & PZBODY_GENERATING)
        return;
    KPuzzleBoard& board = m_PuzzleData.m_Board;
    const int w = board.m_bCols, cells = w * board.m_bRows;
    const auto cellAt = [&](int i) -> KPuzzleCell& { return board.at(i % w, i / w); };
    int taken = -1, last = 0;
    for (int attempt = 0; attempt < 10 && taken < 0; ++attempt) {
        last = std::rand() % cells;
        if (isFreeForSpirit(cellAt(last)))
            taken = last;
    }
    for (int i = last + 1; taken < 0 && i < cells; ++i)
        if (isFreeForSpirit(cellAt(i)))
            taken = i;
    for (int i = last - 1; taken < 0 && i >= 0; --i)
        if (isFreeForSpirit(cellAt(i)))
            taken = i;
    if (taken >= 0) {
        cellAt(taken).set(PZCELL_SPIRIT);
    } else {
        // No free cell: an old stone about to expire is renewed instead.
        for (int y = board.m_bRows - 1; y >= 0 && taken < 0; --y)
            for (int x = 0; x < w && taken < 0; ++x)
                if (board.at(x, y).has(PZCELL_SPIRIT) && board.at(x, y).m_bCount < 4)
                    taken = y * w + x;
        if (taken < 0)
            return;
    }
    cellAt(taken).m_bCount = static_cast<std::uint8_t>(turns);
    post(PZMSG_MAKESPIRIT, static_cast<std::uint16_t>(turns), static_cast<std::uint32_t>(taken % w),
         static_cast<std::uint32_t>(taken / w));
}
