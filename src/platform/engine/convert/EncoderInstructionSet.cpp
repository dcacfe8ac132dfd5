/*
 * Adds an instruction set entry to the x264 parameters of a libx264 context when the processor
 * calls for it and the profile names none. Other encoders and processors are left untouched, and
 * an option that can't be read or written leaves the context as it was.
 */
#include "convert/EncoderInstructionSet.h"

#include "common/AvLog.h"

extern "C" {
#include <libavutil/cpu.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

#include <cstring>

namespace mvengine {

namespace {

// The x264 name of AVX2 with everything below it (SSE2 to SSE4.2, AVX, FMA3, LZCNT, BMI1/2).
constexpr const char* kX264Avx2 = "AVX2";

bool namesAsm(const char* text) {
    return text && std::strstr(text, "asm") != nullptr;
}

} // namespace

bool EncoderInstructionSet::limitsX264() {
#if defined(__x86_64__) || defined(__i386__)
    const int flags = av_get_cpu_flags();
    const int avx2Level = AV_CPU_FLAG_AVX2 | AV_CPU_FLAG_FMA3 | AV_CPU_FLAG_BMI2;
    // The full AVX2 level must be present too, so that the limit never names instructions the
    // processor lacks.
    return (flags & AV_CPU_FLAG_AVX512) && (flags & avx2Level) == avx2Level;
#else
    return false;
#endif
}

void EncoderInstructionSet::limit(AVCodecContext* enc) {
    if (!enc || !enc->codec || !enc->priv_data || std::strcmp(enc->codec->name, "libx264") != 0)
        return;
    if (!limitsX264())
        return;
    // The profile may have chosen the instructions itself, in either of x264's option forms.
    uint8_t* opts = nullptr;
    if (av_opt_get(enc->priv_data, "x264opts", 0, &opts) >= 0) {
        // The string is a copy owned by this function, so it is searched first and then freed on
        // both paths.
        const bool named = namesAsm(reinterpret_cast<const char*>(opts));
        av_free(opts);
        if (named)
            return;
    }
    AVDictionary* params = nullptr;
    // The parameters are read, extended and written back as a whole, which keeps the profile's
    // other entries.
    if (av_opt_get_dict_val(enc->priv_data, "x264-params", 0, &params) < 0)
        return;
    if (!av_dict_get(params, "asm", nullptr, 0)) {
        av_dict_set(&params, "asm", kX264Avx2, 0);
        if (av_opt_set_dict_val(enc->priv_data, "x264-params", params, 0) >= 0)
            engineLog(AV_LOG_VERBOSE,
                      QStringLiteral("x264 is limited to %1 instructions on this processor")
                          .arg(QLatin1String(kX264Avx2)));
    }
    av_dict_free(&params);
}

} // namespace mvengine
