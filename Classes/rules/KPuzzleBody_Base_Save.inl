// The saved record of a rule body. Included once, by KPuzzleBody_Base.cpp.

template <class Logic> void KPuzzleBody_Base<Logic>::Save(stPuzzleBody& r) const
{
    using B = stPuzzleBody;
    // Reserved bytes are written as 0.
    static constexpr std::pair<std::size_t, std::size_t> kReserved[] = {
        {0x018, 8}, {0x024, 2}, {0x0A0, 36}, {0x2F4, 4}, {0x398, 32}};
    for (const auto& [at, size] : kReserved)
        std::fill_n(r.bytes.begin() + static_cast<std::ptrdiff_t>(at), size, std::uint8_t{0});
    r.put32(B::kOffFlags, m_nFlags);
    r.putF(B::kOffChangeTime, m_fChangeTime);
    r.putF(B::kOffCrashTime, m_fCrashTime);
    r.putF(B::kOffDropTime, m_fDropTime);
    r.putF(B::kOffShowTime, m_fShowTime);
    r.put16(B::kOffMoves, static_cast<std::uint16_t>(m_sMovePoint));
    r.put16(B::kOffMoveCap, static_cast<std::uint16_t>(m_sMoveCap));
    r.put8(B::kOffResultState, static_cast<std::uint8_t>(m_sResultState));
    r.put8(B::kOffShowIndex, static_cast<std::uint8_t>(m_sShowIndex));
    r.put16(B::kOffState, static_cast<std::uint16_t>(m_sState));
    r.put32(B::kOffLevelMana, static_cast<std::uint32_t>(static_cast<std::int32_t>(m_fCurLevelMana)));
    r.put32(B::kOffBestMana, static_cast<std::uint32_t>(static_cast<std::int32_t>(m_fBestMana)));
    const std::int32_t counters[] = {m_nMoveCount, m_nLineTotal,  m_nTupleCount, m_nComboCount,
                                     m_nMaxCombo,  m_nSpiritGain, m_nLife};
    for (std::size_t i = 0; i < std::size(counters); ++i)
        r.put32(B::kOffMoveCount + 4 * i, static_cast<std::uint32_t>(counters[i]));
    const std::int16_t cells[] = {m_sSelectX, m_sSelectY, m_sChangeX1, m_sChangeY1, m_sChangeX2, m_sChangeY2};
    for (std::size_t i = 0; i < std::size(cells); ++i)
        r.put16(B::kOffSelectX + 2 * i, static_cast<std::uint16_t>(cells[i]));
    for (std::size_t s = 0; s < kItemSlots; ++s) {
        r.put16(B::kOffItems + 4 * s, static_cast<std::uint16_t>(m_Item[s].m_sID));
        r.put8(B::kOffItems + 4 * s + 2, static_cast<std::uint8_t>(m_Item[s].m_cUses));
        r.put8(B::kOffItems + 4 * s + 3, m_Item[s].m_bEnabled);
    }
    for (std::size_t e = 0; e < kMaxEffects; ++e) {
        r.put16(B::kOffEffects + 4 * e, static_cast<std::uint16_t>(m_Effect[e].m_sID));
        r.put16(B::kOffEffects + 4 * e + 2, static_cast<std::uint16_t>(m_Effect[e].m_sTurns));
    }
    r.put16(B::kOffItemCount, static_cast<std::uint16_t>(m_sItemCount));
    r.put16(B::kOffEffectCount, static_cast<std::uint16_t>(m_sEffectCount));
    r.put32(B::kOffBodySeed, m_Random.getSeed());
    stPuzzleData data = r.slice<stPuzzleData::kSize>(B::kOffPuzzleData);
    m_PuzzleData.Save(data);
    r.place(B::kOffPuzzleData, data);
    r.put32(B::kOffContinueCount, static_cast<std::uint32_t>(m_nContinueCount));
    saveBody(r);
}

template <class Logic> void KPuzzleBody_Base<Logic>::Load(const stPuzzleBody& r)
{
    using B = stPuzzleBody;
    m_nFlags = r.u32(B::kOffFlags);
    m_fChangeTime = r.f32(B::kOffChangeTime);
    m_fCrashTime = r.f32(B::kOffCrashTime);
    m_fDropTime = r.f32(B::kOffDropTime);
    m_fShowTime = r.f32(B::kOffShowTime);
    m_sMovePoint = std::max<std::int16_t>(0, r.i16(B::kOffMoves));
    m_sMoveCap = r.i16(B::kOffMoveCap);
    m_sResultState = r.u8(B::kOffResultState);
    m_sShowIndex = r.u8(B::kOffShowIndex);
    m_sState = r.i16(B::kOffState);
    m_fCurLevelMana = static_cast<float>(std::max(0, r.i32(B::kOffLevelMana)));
    m_fBestMana = static_cast<float>(r.i32(B::kOffBestMana));
    std::int32_t* counters[] = {&m_nMoveCount, &m_nLineTotal,  &m_nTupleCount, &m_nComboCount,
                                &m_nMaxCombo,  &m_nSpiritGain, &m_nLife};
    for (std::size_t i = 0; i < std::size(counters); ++i)
        *counters[i] = r.i32(B::kOffMoveCount + 4 * i);
    std::int16_t* cells[] = {&m_sSelectX, &m_sSelectY, &m_sChangeX1, &m_sChangeY1, &m_sChangeX2, &m_sChangeY2};
    for (std::size_t i = 0; i < std::size(cells); ++i)
        *cells[i] = r.i16(B::kOffSelectX + 2 * i);
    for (std::size_t s = 0; s < kItemSlots; ++s)
        m_Item[s] = {r.i16(B::kOffItems + 4 * s), r.i8(B::kOffItems + 4 * s + 2), r.u8(B::kOffItems + 4 * s + 3)};
    for (std::size_t e = 0; e < kMaxEffects; ++e)
        m_Effect[e] = {r.i16(B::kOffEffects + 4 * e), r.i16(B::kOffEffects + 4 * e + 2)};
    m_sItemCount = r.i16(B::kOffItemCount);
    m_sEffectCount = std::clamp<std::int16_t>(r.i16(B::kOffEffectCount), 0, kMaxEffects);
    m_PuzzleData.Load(r.slice<stPuzzleData::kSize>(B::kOffPuzzleData));
    m_Random.setSeed(r.u32(B::kOffBodySeed));
    m_nContinueCount = r.i32(B::kOffContinueCount);
    loadBody(r);
    // The animation that would have ended this wait died with the last run.
    if (isWaitingForScreen(m_sState))
        releaseWaits();
}
