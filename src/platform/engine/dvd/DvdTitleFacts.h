#pragma once

extern "C" {
#include <libavformat/avformat.h>
}

#include <QString>

namespace mvengine {

// Gives a DVD title's demuxer what the program stream does not carry but the disc's tables
// do: the title's chapters (when the whole title is read) and its sound tracks' languages,
// so a conversion keeps them. Nothing happens for a path that is no DVD title.
void describeDvdTitle(const QString& itemPath, AVFormatContext* fmt);

// The ISO 639-2 code that containers store for a two-letter language code; the code itself
// when it is not known.
QString isoLanguage3(const QString& twoLetters);

} // namespace mvengine
