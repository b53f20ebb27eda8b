// The yes/no dialogue of the status dump.
#include "mirva/debug/status_dump.h"

#include "mirva/analysis/mirva_state.h"
#include "mirva/analysis/run_keys.h"
#include "mirva/debug/debug_listing.h"

namespace mirva {
namespace {

// Puts the save question to the user and writes the listing only on j or J; the key wait comes
// only after a save.
bool IsYes(const common::Key& key) { return key.ch == 'j' || key.ch == 'J'; }

}  // namespace

void OfferStatusDump(MirvaState& state, std::string_view situation, bool wait,
                     bool readWriteLeftOut) {
  common::Console& console = state.console;
  console.Write("Soll der aktuelle Status in einem Debuglisting gespeichert werden? [J/N] ");
  const common::Key key = WaitAnswerKey(console);
  if (!IsYes(key)) {
    console.WriteLine("Nein");
    return;
  }
  console.WriteLine("Ja");
  WriteDebugListing(state, kDebugListingFile, situation, readWriteLeftOut);
  // The listing is already written at this point, so an ESC that ends the program during the wait
  // does not lose it.
  if (wait) {
    console.WriteLine("Bitte Taste druecken.");
    KeyWaitWithBreak(console);
  }
}

}  // namespace mirva
