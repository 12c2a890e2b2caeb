// Reading a particle system from its property list.
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

/// "startColor" gives startColorRed ... startColorAlpha; "startColorVariance" their variances.
Color4F colorFrom(const RefDictionary& d, const std::string& prefix)
{
    return {d.floatForKey(prefix + "Red"), d.floatForKey(prefix + "Green"), d.floatForKey(prefix + "Blue"),
            d.floatForKey(prefix + "Alpha")};
}

// Keeps the slash, so that a file name can be appended directly: "fx/star.plist" gives "fx/", and
// "star.plist" gives an empty string.
std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

// Loads the dictionary, then fills a new system from it. The system reaches autorelease only when
// fully set up; one that is refused is released here and never handed out.
ParticleSystem* ParticleSystem::create(const std::string& plist)
{
    RefPtr<RefDictionary> dict = PropertyList::loadDictionary(plist);
    if (!dict)
        return nullptr;
    auto* system = new ParticleSystem();
    if (!system->initWithDictionary(*dict, folderOf(plist))) { // its picture lies beside it
        logError("particle system %s: damaged", plist.c_str());
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

// Returns false for a particle count outside 1 to 100000, an emitter type other than 0, a failed
// node set-up or a picture that cannot be had. The caller must then drop the system, which may
// already be partly filled.
bool ParticleSystem::initWithDictionary(const RefDictionary& d, const std::string& folder)
{
    // Checked before anything is reserved, because the count sets the size of the particle and
    // vertex buffers.
    const int total = d.intForKey("maxParticles");
    if (total <= 0 || total > 100000 || d.intForKey("emitterType") != 0)
        return false;
    if (!initWithTotalParticles(static_cast<unsigned>(total)))
        return false;
    // A file without a duration emits until it is stopped.
    m_duration = d.floatForKey("duration", kDurationInfinity);
    m_angle = d.floatForKey("angle");
    m_angleVar = d.floatForKey("angleVariance");
    m_speed = d.floatForKey("speed");
    m_speedVar = d.floatForKey("speedVariance");
    m_gravity = Vec2(d.floatForKey("gravityx"), d.floatForKey("gravityy"));
    m_radialAccel = d.floatForKey("radialAcceleration");
    m_radialAccelVar = d.floatForKey("radialAccelVariance");
    m_tangentialAccel = d.floatForKey("tangentialAcceleration");
    m_tangentialAccelVar = d.floatForKey("tangentialAccelVariance");
    m_life = d.floatForKey("particleLifespan");
    m_lifeVar = d.floatForKey("particleLifespanVariance");
    m_startSize = d.floatForKey("startParticleSize");
    m_startSizeVar = d.floatForKey("startParticleSizeVariance");
    // The default of -1 is the mark emit() reads as "end at the start size", so such particles
    // keep their size.
    m_endSize = d.floatForKey("finishParticleSize", -1);
    m_endSizeVar = d.floatForKey("finishParticleSizeVariance");
    m_startSpin = d.floatForKey("rotationStart");
    m_startSpinVar = d.floatForKey("rotationStartVariance");
    m_endSpin = d.floatForKey("rotationEnd");
    m_endSpinVar = d.floatForKey("rotationEndVariance");
    m_startColor = colorFrom(d, "startColor");
    m_startColorVar = colorFrom(d, "startColorVariance");
    m_endColor = colorFrom(d, "finishColor");
    m_endColorVar = colorFrom(d, "finishColorVariance");
    m_posVar = Vec2(d.floatForKey("sourcePositionVariancex"), d.floatForKey("sourcePositionVariancey"));
    // The defaults are the same pair as BlendFunc::PREMULTIPLIED.
    m_blend = BlendFunc{static_cast<unsigned>(d.intForKey("blendFuncSource", 1)),
                        static_cast<unsigned>(d.intForKey("blendFuncDestination", 0x0303))};
    // The file gives no rate, so it is derived to keep about the full count alive: 200 particles
    // living 2 seconds are emitted at 100 a second. Without a positive lifespan, the count itself
    // serves as the rate.
    m_emissionRate = m_life > 0 ? static_cast<float>(total) / m_life : static_cast<float>(total);
    const std::string picture = d.valueForKey("textureFileName");
    // The picture is sought only in the folder passed in, and a system without one is refused.
    Texture2D* texture = picture.empty() ? nullptr : TextureCache::instance().addImage(folder + picture);
    if (!texture)
        return false;
    setTexture(texture);
    return true;
}

} // namespace engine
