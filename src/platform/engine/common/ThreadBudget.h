#pragma once

namespace mvengine {

// How many threads the decoder, the filters and the encoder of one conversion take. They
// are chosen together so that a conversion, or several side by side, keep every core busy
// without oversubscribing them: an encoder or decoder left to choose sizes itself by the
// cores of the whole machine, whatever else runs; here each conversion sizes itself by its
// share of them.
struct ThreadBudget {
    int decoder = 1; // 0 = the codec's own choice
    int filter = 1;
    int encoder = 1; // 0 = the codec's own choice

    // threads: what one conversion may use, 0 = share the machine's cores among
    // parallelJobs conversions. A profile's own "-threads" still overrides the encoder's.
    static ThreadBudget forConversion(int threads, int parallelJobs = 1);
    // A conversion given `share` cores of the machine (a chunk of a long item, say).
    static ThreadBudget forShare(int share);
    // Cores of this machine as the budget counts them (at least 1).
    static int cores();
};

} // namespace mvengine
