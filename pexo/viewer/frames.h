// The viewer draws in frames: everything drawn between two waits for a key
// reaches the terminal as one write, so a held key redraws without flicker.
#pragma once

#include "common/console/console.h"

namespace pexo {

// Opens a frame for its lifetime; the frame is presented when it closes,
// also when the program ends by an exception.
class FrameScope {
 public:
  explicit FrameScope(common::Console& console) : console_(console) { console_.BeginFrame(); }
  ~FrameScope() { console_.PresentFrame(); }
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;

 private:
  common::Console& console_;
};

// Inside a frame: presents what has been drawn, waits for a key, and opens
// the next frame for what the key changes.
common::Key PresentAndWaitKey(common::Console& console);

}  // namespace pexo
