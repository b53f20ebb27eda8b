// The virtual backend of the tests: the model with no output device, a
// scripted key queue and a transcript of the text written at the cursor.
#include "common/console/console.h"

#include "common/console/console_device.h"

#include <deque>

namespace common {

// Plays the output device and keyboard behind the Console model without a terminal: output calls
// only add to a transcript or a counter, and input comes from a scripted queue. QueueKeys and
// QueueResize fill that queue, PollKey empties it from the front, and WaitKey builds on PollKey,
// so it returns at once instead of blocking. A simulated resize is held apart from the queue, as a
// flag. VirtualConsole owns the device through its base class and forwards the tests' calls to it.
class VirtualDevice : public ConsoleDevice {
 public:
  void Put(int, int, const Cell& cell) override { transcript_ += cell.ch; }
  void PutRun(int row, int first, int last) override {
    // The characters are read from the model, so it must already hold the run at this call; both
    // end columns count.
    for (int column = first; column <= last; ++column) transcript_ += model().CellAt(row, column).ch;
  }
  void EndRow(int, int, bool, int, int) override { transcript_ += '\n'; }
  void Beep() override { ++beeps_; }
  void PresentFrame() override { ++presents_; }

  Key WaitKey() override {
    // Recorded before a key is taken, so each entry holds the rows as they stood when the program
    // asked, row 1 first.
    if (recordWaits_) {
      std::vector<std::string> rows;
      for (int row = 1; row <= model().Rows(); ++row) rows.push_back(model().RowText(row));
      waitScreens_.push_back(std::move(rows));
    }
    if (auto key = PollKey()) return *key;
    // Once the script runs out, each wait gives Escape, as blocking would hang the test.
    return CharKey(kKeyEscape);
  }
  std::optional<Key> PollKey() override {
    // A pending resize goes ahead of the queued keys, but only while notices are on; otherwise it
    // stays pending.
    if (resizePending_ && resizeNotice_) {
      resizePending_ = false;
      return SpecialKey(kScanResize);
    }
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    // The size changes only when its key is reached, so keys queued earlier still meet the old
    // size.
    if (key == SpecialKey(kScanResize) && !queuedSizes_.empty()) {
      size_ = queuedSizes_.front();
      queuedSizes_.pop_front();
    }
    return key;
  }
  void SetResizeNotice(bool on) override { resizeNotice_ = on; }
  std::optional<std::pair<int, int>> CurrentSize() override { return size_; }

  void QueueKeys(const std::vector<Key>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }
  // With notices off the request is dropped, and several requests before the next poll give a
  // single resize key.
  void SimulateResize() { resizePending_ = resizePending_ || resizeNotice_; }
  void SimulateResize(int rows, int columns) {
    size_ = std::make_pair(rows, columns);
    SimulateResize();
  }
  void QueueResize(int rows, int columns) {
    queuedSizes_.emplace_back(rows, columns);
    keys_.push_back(SpecialKey(kScanResize));
  }
  void RecordWaits() { recordWaits_ = true; }
  const std::vector<std::vector<std::string>>& WaitScreens() const { return waitScreens_; }
  const std::string& Transcript() const { return transcript_; }
  int BeepCount() const { return beeps_; }
  int PresentCount() const { return presents_; }

 private:
  std::deque<Key> keys_;
  std::string transcript_;
  int beeps_ = 0;
  int presents_ = 0;
  bool resizeNotice_ = false;
  bool resizePending_ = false;
  std::optional<std::pair<int, int>> size_;
  std::deque<std::pair<int, int>> queuedSizes_;
  bool recordWaits_ = false;
  std::vector<std::vector<std::string>> waitScreens_;
};

std::unique_ptr<VirtualConsole> VirtualConsole::Create(int rows, bool colour, int columns) {
  return std::unique_ptr<VirtualConsole>(
      new VirtualConsole(new VirtualDevice, rows, colour, columns));
}

// The base class takes ownership; the plain pointer is kept only to reach the methods that
// ConsoleDevice lacks.
VirtualConsole::VirtualConsole(VirtualDevice* device, int rows, bool colour, int columns)
    : Console(std::unique_ptr<ConsoleDevice>(device), ConsoleBackend::Virtual, rows, colour, columns),
      virtualDevice_(device) {}

void VirtualConsole::QueueKeys(const std::vector<Key>& keys) { virtualDevice_->QueueKeys(keys); }

void VirtualConsole::QueueText(std::string_view cp437) {
  std::vector<Key> keys;
  for (char ch : cp437) {
    // The cast keeps a byte such as 0x84 at 132 where char is signed.
    keys.push_back(CharKey(ch == '\n' ? kKeyReturn : static_cast<std::uint8_t>(ch)));
  }
  QueueKeys(keys);
}

std::string VirtualConsole::Transcript() const { return virtualDevice_->Transcript(); }
int VirtualConsole::BeepCount() const { return virtualDevice_->BeepCount(); }
void VirtualConsole::SimulateResize() { virtualDevice_->SimulateResize(); }
void VirtualConsole::SimulateResize(int rows, int columns) {
  virtualDevice_->SimulateResize(rows, columns);
}
void VirtualConsole::QueueResize(int rows, int columns) { virtualDevice_->QueueResize(rows, columns); }
void VirtualConsole::RecordScreensAtKeyWaits() { virtualDevice_->RecordWaits(); }
const std::vector<std::vector<std::string>>& VirtualConsole::ScreensAtKeyWaits() const {
  return virtualDevice_->WaitScreens();
}
int VirtualConsole::PresentCount() const { return virtualDevice_->PresentCount(); }

}  // namespace common
