#pragma once

#include <clocale>
#include <locale.h>

namespace mvengine {

// Makes the calling thread read and write numbers the C way ('.' as the decimal point) while
// the object lives, whatever locale the process has. FFmpeg and the encoders parse option
// values with strtod, which follows LC_NUMERIC: under a decimal-comma locale "0.5" would
// stop at the point. Only this thread is affected; scopes may nest.
class CNumericLocale {
public:
    CNumericLocale();
    ~CNumericLocale();
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t m_previous = nullptr;
};

} // namespace mvengine
