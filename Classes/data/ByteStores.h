#pragma once

#include <string>
#include <string_view>

/// The host's named byte stores, which keep a second copy of the saved game and the previous version's data.
/// With a host that does not offer them every load gives no bytes and every save is dropped.
class ByteStores
{
public:
    /// The bytes last saved under the name; "" when none.
    static std::string load(const std::string& name);
    static void save(std::string_view bytes, const std::string& name);
};
