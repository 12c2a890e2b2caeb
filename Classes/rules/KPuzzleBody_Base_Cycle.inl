// The move cycle of both rule bodies: start of a game and a level, touches, and the frame machine.
// Included once, by KPuzzleBody_Base.cpp.

template <class Logic>
void KPuzzleBody_Base<Logic>::post(std::uint16_t op, std::uint16_t sub, std::uint32_t p1, std::uint32_t p2) const
{
    g_MsgManager.Send(op, sub, p1, p2);
}

template <class Logic> void KPuzzleBody_Base<Logic>::M__Init(unsigned short width, unsigned short height)
{
    m_sState = PZSTATE_PREPARING;
    m_sResultState = PZRESULT_NONE;
    m_nFlags = 0;
    m_fChangeTime = m_fCrashTime = m_fDropTime = m_fShowTime = 0;
    m_sMovePoint = 0;
    m_nMoveCount = m_nLineTotal = m_nTupleCount = m_nComboCount = m_nMaxCombo = m_nSpiritGain = 0;
    m_fBestMana = 0;
    m_sItemCount = m_sEffectCount = 0;
    m_nReturnMode = 0;
    initBody();
    m_PuzzleData.m_Board.CreateBoardAndCell(static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(height));
    m_HintPuzzleData.m_Board.CreateBoardAndCell(static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(height));
}

template <class Logic> void KPuzzleBody_Base<Logic>::M__PrepareForGame(unsigned int seed1, unsigned int seed2)
{
    std::srand(seed1);
    m_PuzzleData.m_Random.setSeed(seed1);
    m_Random.setSeed(seed2);
    m_sResultState = PZRESULT_PREPARED;
    m_sSelectX = m_sSelectY = 0;
    m_nFlags &= ~(PZBODY_SELECTED | PZBODY_ICESTORM);
    m_nFlags |= PZBODY_LOCKED;
    First_Generate_AllRune();
    m_nMoveCount = m_nLineTotal = m_nTupleCount = m_nComboCount = m_nMaxCombo = m_nSpiritGain = 0;
    m_fCurLevelMana = m_fBestMana = 0;
    m_PuzzleData.m_sManaRate = 10;
    prepareBody();
    post(PZMSG_PREPARED);
}

template <class Logic> int KPuzzleBody_Base<Logic>::levelStartMoves() const
{
    return std::clamp(stageMoves(), 0, kMoveCap);
}

template <class Logic> void KPuzzleBody_Base<Logic>::StartGame_EnterStage()
{
    m_sItemCount = m_sEffectCount = m_sPointCount = m_sPaintColor = 0;
    emptySlots(slotsEnabledWhenEmptied());
    const ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    for (int choice = 0; choice < ReadyGameInfo::kItemSlots; ++choice) {
        const int item = ready->getChooseItemId(choice);
        const stItemInfo* info = findItemInfo(item);
        if (!info)
            continue;
        int uses = info->uses;
        if (g_Data._nInstantItem != KGlobalData::kNoInstantItem)
            uses *= g_Data._nInstantItem + 2;
        enterStageItem(item, uses);
    }
    m_sMovePoint = static_cast<std::int16_t>(levelStartMoves());
    m_sMoveCap = kMoveCap;
    enterStageBody();
    g_Data._nInstantItem = KGlobalData::kNoInstantItem;
    m_nContinueCount = 0;
}

template <class Logic> void KPuzzleBody_Base<Logic>::M__StartGame()
{
    m_sState = PZSTATE_IDLE;
    m_sResultState = PZRESULT_PLAYING;
    m_nFlags &= ~PZBODY_LOCKED;
    post(PZMSG_GAMESTART, gameStartSub());
    m_PuzzleData.m_sManaBonus = 0;
    m_PuzzleData.m_sManaRate = 10;
    startGameBody();
}

template <class Logic> void KPuzzleBody_Base<Logic>::setMovePoint(int moves)
{
    m_sMovePoint = static_cast<std::int16_t>(std::clamp(moves, 0, static_cast<int>(INT16_MAX)));
}

template <class Logic> void KPuzzleBody_Base<Logic>::addMoves(int moves)
{
    // Never past what a level may start with, so the count cannot wrap.
    setMovePoint(std::min(m_sMovePoint + moves, kMoveCap));
}

template <class Logic> bool KPuzzleBody_Base<Logic>::CheckSelectable(short x, short y) const
{
    return m_PuzzleData.m_Board.contains(x, y) && (m_nFlags & PZBODY_LOCKED) == 0;
}

template <class Logic> bool KPuzzleBody_Base<Logic>::CTRL_SelectRune(unsigned short x, unsigned short y)
{
    if ((m_nFlags & PZBODY_LOCKED) || !m_PuzzleData.m_Board.contains(x, y))
        return false;
    const auto sx = static_cast<std::int16_t>(x), sy = static_cast<std::int16_t>(y);
    if (m_sState == PZSTATE_IDLE && (m_nFlags & PZBODY_SELECTED))
        m_sState = PZSTATE_SELECTED;
    if (m_sState == PZSTATE_SELECTED) {
        if (sx == m_sSelectX && sy == m_sSelectY) {
            m_nFlags &= ~PZBODY_SELECTED;
            m_sState = PZSTATE_IDLE;
            post(PZMSG_DESELECTRUNE);
            return true;
        }
        const int range = CheckEffect(ITEM_JUMPSWAP) ? 8 : 2;
        if (m_sMovePoint > 0 && this->Changable(m_PuzzleData, m_sSelectX, m_sSelectY, sx, sy, range)) {
            if (swapTakesMove())
                --m_sMovePoint;
            m_sChangeX1 = m_sSelectX;
            m_sChangeY1 = m_sSelectY;
            m_sChangeX2 = sx;
            m_sChangeY2 = sy;
            m_sState = PZSTATE_SWAPWAIT;
            m_nFlags = (m_nFlags & ~PZBODY_SELECTED) | PZBODY_LOCKED;
            post(PZMSG_DESELECTRUNE);
            m_fChangeTime = 0;
            post(PZMSG_CHANGESTART);
            return true;
        }
    }
    if (m_sState == PZSTATE_IDLE)
        m_sState = PZSTATE_SELECTED;
    m_sSelectX = sx;
    m_sSelectY = sy;
    m_nFlags |= PZBODY_SELECTED;
    post(PZMSG_SELECTRUNE, 0, x, y);
    return true;
}

template <class Logic> void KPuzzleBody_Base<Logic>::GD__ACT_Match(float dt)
{
    KPuzzleData& data = m_PuzzleData;
    switch (m_sState) {
    case PZSTATE_IDLE:
    case PZSTATE_SELECTED:
        tickClock(dt, m_sState == PZSTATE_IDLE);
        break;
    case PZSTATE_SWAPWAIT:
        tickClock(dt, false);
        if (m_fChangeTime >= kChangeWait) {
            beforeSwap();
            data.m_Board.ChangeCell(static_cast<std::uint8_t>(m_sChangeX1), static_cast<std::uint8_t>(m_sChangeY1),
                                    static_cast<std::uint8_t>(m_sChangeX2), static_cast<std::uint8_t>(m_sChangeY2));
            ++m_nMoveCount;
            m_nFlags |= PZBODY_TURN;
            m_sState = PZSTATE_MATCH;
            data.MatchAll_Begin();
            post(PZMSG_CHANGEEND, 0, changeEndValue());
        }
        break;
    case PZSTATE_MATCH:
        post(PZMSG_MATCHSTEP);
        if (Logic::IsMatchShape_OneStep(data)) {
            m_sState = PZSTATE_SHOWRECORDS;
            post(PZMSG_MATCHEFFECT);
            m_fShowTime = 0;
            m_sShowIndex = 0;
        } else {
            post(PZMSG_MATCHSTEPEND);
            m_sState = PZSTATE_IDLE;
            m_nFlags &= ~PZBODY_LOCKED;
            this->M__MatchFailed(data);
        }
        break;
    case PZSTATE_SHOWRECORDS:
        m_fShowTime += dt;
        if (m_fShowTime >= kShowRecordTime) {
            post(PZMSG_MATCHEFFECTDONE);
            if (m_sShowIndex < data.m_nRecordCount) {
                ++m_sShowIndex;
                m_fShowTime = 0;
                post(PZMSG_MATCHEFFECT);
            } else {
                m_fCrashTime = 0;
                m_sState = PZSTATE_CRASHWAIT;
                post(PZMSG_MATCHSTEPEND);
                post(PZMSG_CRASHSTART);
            }
        }
        break;
    case PZSTATE_CRASHWAIT:
        if (m_fCrashTime >= kCrashWait) {
            m_sState = PZSTATE_DROP;
            post(PZMSG_CRASHEND);
        }
        break;
    case PZSTATE_DROP:
        post(PZMSG_DROPSTART);
        this->Drop_WithFall(data);
        m_fDropTime = 0;
        m_sState = PZSTATE_FALLWAIT;
        break;
    case PZSTATE_FALLWAIT:
        if (m_fDropTime >= kDropWait) {
            m_fDropTime = 0;
            m_sState = PZSTATE_MATCH;
            post(PZMSG_DROPEND);
        }
        break;
    case PZSTATE_LEVELCHANGE:
        if (m_nFlags & PZBODY_NEXTLEVEL) {
            ReadyGameInfo::sharedInstance()->gotoNextLevel();
            m_sResultState = PZRESULT_NONE;
            m_nFlags &= ~PZBODY_NEXTLEVEL;
        }
        if (m_nFlags & PZBODY_PAGEREADY) {
            m_sState = PZSTATE_PREPARING;
            post(PZMSG_BEGINEFFECT);
            restartLevelCounters();
            m_nFlags &= ~PZBODY_PAGEREADY;
        }
        break;
    case PZSTATE_RETRYWAIT:
    case PZSTATE_GAMEOVERWAIT:
        if (m_nFlags & PZBODY_RETRY) {
            m_sState = PZSTATE_PREPARING;
            post(PZMSG_BEGINEFFECT);
            restartLevelCounters();
            m_nFlags &= ~PZBODY_RETRY;
        }
        break;
    case PZSTATE_ITEMWAIT:
        if (m_fChangeTime >= kChangeWait) {
            m_sState = PZSTATE_MATCH;
            m_nFlags &= ~PZBODY_TURN;
            data.MatchAll_Begin();
        }
        break;
    case PZSTATE_ITEMCRASH:
        m_fCrashTime = 0;
        m_sState = PZSTATE_CRASHWAIT;
        m_nFlags &= ~PZBODY_TURN;
        post(PZMSG_CRASHSTART);
        data.MatchAll_Begin();
        data.MatchOne_Begin();
        break;
    default:
        break;
    }
    afterFrame();
}

template <class Logic> void KPuzzleBody_Base<Logic>::releaseWaits()
{
    m_fChangeTime = kChangeWait;
    m_fCrashTime = kCrashWait;
    m_fDropTime = kDropWait;
}
