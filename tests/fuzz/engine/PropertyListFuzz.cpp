// Any bytes as a property list: either a checked dictionary or nothing, and a particle system built from whatever
// parsed fails cleanly (there is no picture) without reading past anything.

#include "engine/base/AutoreleasePool.h"
#include "engine/base/PropertyList.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefString.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

std::size_t walk(const engine::Ref* value, int depth)
{
    if (depth > 100)
        __builtin_trap(); // the reader caps nesting well below this
    std::size_t n = 1;
    if (auto* dict = dynamic_cast<const engine::RefDictionary*>(value))
        for (const std::string& key : dict->allKeys())
            n += walk(dict->objectForKey(key), depth + 1);
    else if (auto* array = dynamic_cast<const engine::RefArray*>(value))
        for (const auto& item : *array)
            n += walk(item.get(), depth + 1);
    else if (auto* text = dynamic_cast<const engine::RefString*>(value))
        n += static_cast<std::size_t>(text->intValue() != 0) + static_cast<std::size_t>(text->boolValue());
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::Director::instance().setDrawingEnabled(false);
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::RefPtr<engine::RefDictionary> dict = engine::PropertyList::parseDictionary(bytes, "fuzz.plist");
    if (dict) {
        walk(dict.get(), 0);
        auto* system = new engine::ParticleSystem();
        system->initWithDictionary(*dict, "");
        system->release();
    }
    engine::AutoreleasePool::current().clear();
    return 0;
}
