// The three standard descriptors of a program that starts with one of them
// closed (`mirva X.CFG >&-`).
#pragma once

namespace common {

// Opens /dev/null on each of stdin, stdout and stderr that is closed, so that
// no file the program opens later takes its number: a listing must never get
// the console's text. Call it first in main, before any file is opened.
void OpenStandardDescriptors();

}  // namespace common
