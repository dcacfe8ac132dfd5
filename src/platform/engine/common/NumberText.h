#pragma once

#include <cstdint>
#include <string>

namespace mvengine {

// Numbers as FFmpeg, file formats and other programs read them: '.' as the decimal point and
// no grouping, whatever the locale of the process.
std::string numberText(int64_t value);
std::string numberText(int value);
// Fixed notation with the given number of decimals ("4.080000").
std::string numberText(double value, int decimals = 6);

} // namespace mvengine
