#pragma once

class QXHttpRequest;

/// The form parameters that several commands send about the player: "gem" and "gold" (only once the statistics
/// have come from the server at least once) and the reached stage of each mode, "easy" to "quest".
void addPlayerParams(QXHttpRequest& request);

/// The form parameter name of a mode ("easy", "normal", "hard", "quest"); nullptr for another value.
const char* modeParamName(int mode);
