// The settings of a run as the configuration gives them.
#pragma once

#include "mirva/analysis/listing_kind.h"
#include "mirva/analysis/warning_kinds.h"

#include <string>
#include <vector>

namespace mirva {

// A switch of the configuration. It keeps the number it stands for, which
// the debug status shows: -1 switched on in the configuration file, 1 on by
// the program's own choice (the defaults, MarkLabels in asm mode), 0 off.
class Flag {
 public:
  static constexpr Flag SwitchedOn() { return Flag(-1); }
  static constexpr Flag On() { return Flag(1); }
  static constexpr Flag Off() { return Flag(0); }

  constexpr bool IsOn() const { return value_ != 0; }
  constexpr int Value() const { return value_; }
  friend constexpr bool operator==(Flag, Flag) = default;

 private:
  explicit constexpr Flag(int value) : value_(value) {}
  int value_;
};

// The warnings of one kind whose instruction lies in from..to, which the
// error list leaves out and counts (NoWarn).
struct SilencedWarnings {
  WarningKind kind = WarningKind::IllegalOpcode;
  int from = 0;
  int to = 0;
};

struct Settings {
  int org = 0;
  int maxAddr = 0x1fff;
  std::string inputFile;
  std::string mnemonicFile;  // default set by the configuration reader
  std::string outputFile;
  // The optional files beside the listing; empty: not written.
  std::string callGraph;   // the call graph in the DOT language
  std::string htmlOutput;  // the listing as a hyperlinked page
  ListingKind listing = ListingKind::Normal;
  Flag readWrite = Flag::On();
  Flag species = Flag::On();
  Flag markLabels = Flag::On();
  Flag debug = Flag::Off();  // the debug mode
  int breakpoint = -1;       // no breakpoint
  // An access or flow target outside the address space aborts the analysis;
  // off, it becomes a warning and the analysis goes on.
  Flag rangeAbort = Flag::On();
  // ANDed with every 16-bit operand, table entry and vector before it is
  // checked, traced and cross-referenced, for a chip that decodes only the
  // low address bits; -1, the default, keeps every bit.
  int addressMask = -1;
  std::vector<SilencedWarnings> noWarn;  // in the order of their lines
  // Symbols in operands, tables and labels; Label, Comment and the symbol
  // files act only when it is on.
  Flag symbols = Flag::Off();
};

}  // namespace mirva
