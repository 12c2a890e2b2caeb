#pragma once

#include "Classes/play/ContinuePopLayerBase.h"
#include "Classes/rules/KPuzzleBody_Quest.h"

#include <cstdint>

/// The continue offer of the quest screen: seven more moves, or more seconds on a timed stage, for a gem;
/// a refusal ends the stage.
class ContinuePopLayer_Quest : public ContinuePopLayerBase
{
public:
    static ContinuePopLayer_Quest* create(KPuzzleBody_Quest* body);
    using ContinuePopLayerBase::init;
    bool init(KPuzzleBody_Quest* body);

protected:
    bool addsMoves() const override { return m_bSpiritMode != 0; }
    float entranceScale() const override { return 0; }
    void payAndResume() override;
    void setReturnMode(int mode) override { m_body->m_nReturnMode = mode; }
    void countContinue() override { ++m_body->m_nContinueCount; }
    void refuse() override;

private:
    KPuzzleBody_Quest* m_body = nullptr;
    std::uint8_t m_bSpiritMode = 1;
};
