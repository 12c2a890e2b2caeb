#pragma once

#include <string>
#include <string_view>

// The host's named byte stores, which keep a second copy of the saved game and the previous version's data.
// With a host that does not offer them every load gives no bytes and every save is dropped.

/// The bytes last saved under the name; "" when none. Waits for the writes handed over before it.
std::string J_loadGameData(const std::string& storeName);
/// Keeps the bytes under the name, replacing what was there; no bytes store an empty block. The host is told on
/// the thread of `engine::WriteQueue`, in the order of the files handed over around it; the call returns at once.
void J_saveGameData(std::string_view bytes, const std::string& storeName);
