// The debug listing: the whole state of the analysis in a text file, and
// the text helpers it is written with.
#pragma once

#include <string>
#include <string_view>

namespace mirva {

struct MirvaState;

// Writes the debug listing to `fileName` (an existing file is replaced),
// with "Ich lege das Debuglisting " + fileName + " an..ok." on the console.
// `situation` completes the title ("nach ..."). A failure to write throws
// the run-time error of the file; the console line then stays without "ok.".
// With `readWriteLeftOut` (after a cut analysis) the options show ReadWrite
// off, as the listing will take it; the setting itself stays as read.
void WriteDebugListing(MirvaState& state, std::string_view fileName, std::string_view situation,
                       bool readWriteLeftOut = false);

// Takes one line of blank-separated words, at most `width` characters, off
// the front of `text`. A word is split only when it alone is longer than the
// width.
std::string TakeWordChunk(std::string& text, int width);

// A 16-bit signed number as the options section prints it: a blank or "-",
// the digits, a trailing blank (" 8191 ", "-1 ").
std::string DecimalPrintForm(int value);

}  // namespace mirva
