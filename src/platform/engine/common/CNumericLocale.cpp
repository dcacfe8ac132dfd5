#include "common/CNumericLocale.h"

namespace mvengine {

namespace {

// The process's locale with the C rules for numbers; made once, kept for the process.
locale_t numericC() {
    static const locale_t locale = [] {
        locale_t base = duplocale(LC_GLOBAL_LOCALE);
        locale_t made = base ? newlocale(LC_NUMERIC_MASK, "C", base) : nullptr;
        if (!made && base)
            freelocale(base);
        return made;
    }();
    return locale;
}

} // namespace

CNumericLocale::CNumericLocale() {
    if (const locale_t c = numericC())
        m_previous = uselocale(c);
}

CNumericLocale::~CNumericLocale() {
    if (m_previous)
        uselocale(m_previous);
}

} // namespace mvengine
