#pragma once

#include "Classes/ui/MenuLayerBase.h"

#include <cstdint>

/// The picture hint before play on the first four stages of easy mode. Its start button removes it and lets
/// play begin; until then it keeps every touch from the board below.
class HintGameLayer : public MenuLayerBase
{
public:
    static constexpr int kDimTag = 1000;
    static constexpr int kMenuTag = 1;
    static constexpr int kHintStages = 4;

    static HintGameLayer* create(int stage);
    using MenuLayerBase::init;
    bool init(int stage);
    void onStartClick(engine::Ref* sender);

private:
    void addDimmer();
    void addPicture();
    void addStartButton();

    std::int32_t m_stage = 0;
    bool m_started = false;
};
