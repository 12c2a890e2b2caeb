#pragma once

namespace engine {
class ParticleSystem;
}

/// The game's one particle preset.
namespace ParticleUtil {

/// Kinds of storm the callers name; they all look alike.
enum StormType : int
{
    STORM_TYPE_0 = 0,
    STORM_TYPE_1 = 1,
};

/// A glowing swirl of golden sparks, endless, not yet added or placed; `scale` sizes it.
engine::ParticleSystem* createStormParticle(StormType type, float scale);

} // namespace ParticleUtil
