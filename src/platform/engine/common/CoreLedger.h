#pragma once

#include <atomic>

namespace mvengine {

// The cores of this machine as the conversions of this process have taken them. Every
// conversion takes its share while it runs; a chunked conversion starts its further chunks
// only on cores nobody has taken, so a long item fills what the short ones around it leave
// and gives them back as they come.
class CoreLedger {
public:
    // Cores held until the claim goes.
    class Claim {
    public:
        Claim() = default;
        ~Claim();
        Claim(Claim&& other) noexcept;
        Claim& operator=(Claim&& other) noexcept;
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;
        int cores() const { return m_cores; }

    private:
        friend class CoreLedger;
        explicit Claim(int cores);
        int m_cores = 0;
    };

    // Takes cores whether or not they are free (a conversion that must run).
    static Claim take(int cores);
    // Takes cores only while that many are free; an empty claim otherwise.
    static Claim takeIfIdle(int cores);
    // Cores nobody has taken (0 when more are taken than the machine has).
    static int idle();

private:
    static std::atomic<int>& taken();
};

} // namespace mvengine
