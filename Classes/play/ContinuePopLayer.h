#pragma once

#include "Classes/play/ContinuePopLayerBase.h"
#include "Classes/rules/KPuzzleBody_SinglePlay.h"

/// The continue offer of the classic screen: seven more moves for a gem; a refusal costs a life.
class ContinuePopLayer : public ContinuePopLayerBase
{
public:
    static ContinuePopLayer* create(KPuzzleBody_SinglePlay* body);
    using ContinuePopLayerBase::init;
    bool init(KPuzzleBody_SinglePlay* body);

protected:
    bool addsMoves() const override { return true; }
    float entranceScale() const override { return 0.7f; }
    void payAndResume() override;
    void setReturnMode(int mode) override { m_body->m_nReturnMode = mode; }
    void countContinue() override { ++m_body->m_nContinueCount; }
    void refuse() override;

private:
    KPuzzleBody_SinglePlay* m_body = nullptr;
};
