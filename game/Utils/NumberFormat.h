// Numbers in log lines, written the way the game has always shown them: a float with up to
// seven significant digits ("6.5", "0.3900001"), and "Infinity" / "NaN" as words.
#pragma once

#include <string>

namespace Utils {

std::string DefaultFormat(float value);

}  // namespace Utils
