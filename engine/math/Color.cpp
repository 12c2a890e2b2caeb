/*
 * Defines the shared colour and blend constants; the blend factors are GL enum values.
 */
#include "engine/math/Color.h"

namespace engine {

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};

const BlendFunc BlendFunc::PREMULTIPLIED{1, 0x0303};
const BlendFunc BlendFunc::ADDITIVE{0x0302, 1};
const BlendFunc BlendFunc::DISABLE{1, 0};

} // namespace engine
