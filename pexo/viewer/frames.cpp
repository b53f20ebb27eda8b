// Waiting for a key between two frames.
#include "pexo/viewer/frames.h"

namespace pexo {
namespace {

// Opens the next frame however the wait ends, so that the enclosing
// FrameScope always closes an open frame.
struct NextFrame {
  common::Console& console;
  ~NextFrame() { console.BeginFrame(); }
};

}  // namespace

common::Key PresentAndWaitKey(common::Console& console) {
  console.PresentFrame();
  const NextFrame next{console};
  return console.WaitKey();
}

}  // namespace pexo
