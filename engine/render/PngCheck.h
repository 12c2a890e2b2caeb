#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Checks the chunk structure of PNG bytes before they are decoded: every chunk inside the file, its type made of
/// letters, its checksum right, IHDR first and IEND last. A damaged picture is then refused with the engine's one
/// log line, before the decoder would print its own complaints.
class PngCheck
{
public:
    static bool hasPngSignature(std::string_view bytes);
    /// Empty when intact, otherwise what is wrong.
    static std::string problem(std::string_view bytes);
};

} // namespace engine
