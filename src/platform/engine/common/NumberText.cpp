/*
 * Formats numbers with std::to_chars, which ignores the locale.
 */
#include "common/NumberText.h"

#include <charconv>
#include <cmath>

namespace mvengine {

std::string numberText(int64_t value) {
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof(buf), value);
    return std::string(buf, result.ptr);
}

std::string numberText(int value) {
    return numberText(static_cast<int64_t>(value));
}

std::string numberText(double value, int decimals) {
    // NaN and infinity would print as words, so they become zero: "0.000000" with six decimals.
    if (!std::isfinite(value))
        value = 0.0;
    char buf[400]; // DBL_MAX in fixed notation with decimals still fits
    const auto result =
        std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::fixed, decimals);
    // Reached when a large decimals value makes the text outgrow the buffer.
    if (result.ec != std::errc())
        return "0";
    return std::string(buf, result.ptr);
}

} // namespace mvengine
