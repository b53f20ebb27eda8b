// A MIRVA state on a virtual console with empty tables, a fixed clock and a
// listing file in a scratch directory, for the tests of the listing.
#pragma once

#include "common/console/console.h"
#include "common/host/clock.h"
#include "common/host/files.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/listing.h"
#include "mirva/listing/listing_state.h"
#include "tests/test_support.h"

#include <memory>
#include <string>
#include <vector>

namespace mirva::testing {

inline const std::string kFrame = "; " + std::string(75, '=');
inline const std::string kDashes = "; " + std::string(75, '-');

// The lines as they stand in the file, each ended by CR LF.
inline std::string FileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

struct ListingFixture {
  explicit ListingFixture(int maxAddr = 0xff) {
    state.settings.maxAddr = maxAddr;
    state.settings.inputFile = "DEMO.BIN";
    state.settings.outputFile = "OUT.LST";
    state.configArgument = "DEMO.CFG";
    state.configName = "DEMO.CFG";
    CreateTables(state, maxAddr);
    state.image.bytes.assign(static_cast<std::size_t>(maxAddr) + 2, 0);
  }

  // Opens the listing file as the listing step does.
  void Open() {
    file = std::make_unique<common::TextFileWriter>("OUT.LST");
    out = std::make_unique<Listing>(state, *file, OptionsAsSet(state.settings));
  }
  Listing& listing() { return *out; }
  // Closes the listing file and returns its bytes.
  std::string Close() {
    if (file) file->Close();
    out.reset();
    file.reset();
    return Written();
  }
  std::string Written() const { return testing_support::ReadFile(scratch.path() / "OUT.LST"); }

  // Loads bytes at `org` as the binary loader would.
  void Load(int org, const std::vector<std::uint8_t>& bytes) {
    state.settings.org = org;
    state.image.start = org;
    for (std::size_t i = 0; i < bytes.size(); ++i) state.image.bytes[org + i] = bytes[i];
    state.image.fileLength = static_cast<std::uint32_t>(bytes.size());
  }

  testing_support::ScratchDirectory scratch;
  std::unique_ptr<common::VirtualConsole> console = common::VirtualConsole::Create(25);
  MirvaState state{*console};
  const common::LocalTime madeOn{1999, 12, 21, 13, 5, 9, 30};
  std::unique_ptr<common::TextFileWriter> file;
  std::unique_ptr<Listing> out;
};

}  // namespace mirva::testing
