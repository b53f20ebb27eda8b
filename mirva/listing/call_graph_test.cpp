/*
 * Pins down the DOT text that CallGraphText makes from a hand-built analysis state and listing
 * copy. GraphFixture fills in attribute bits, cross references, names, a warning and section
 * titles. One test compares the whole graph; the others change the references or symbols first and
 * look at what changes in the text. Each graph test builds its own fixture, so a change to the
 * state stays within its test.
 */
#include "mirva/listing/call_graph.h"

#include "mirva/analysis/attributes.h"
#include "mirva/analysis/warnings.h"
#include "mirva/listing/listing_copy.h"
#include "mirva/listing/listing_test_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace mirva {
namespace {

using testing::ListingFixture;

// A small program as the analysis leaves it: a main routine at $10 that
// calls, jumps and branches, a jump table, a vector table, targets in data
// and in the excluded area, and an indexed jump.
struct GraphFixture : ListingFixture {
  // The ranges decide which node an edge leaves: the jump at $12 lies in $10-$17, so it is drawn
  // from n0010, and the table entry at $42 lies in $40-$43, so it is drawn from t0040.
  GraphFixture() {
    state.settings.inputFile = "PROG.BIN";
    Code(0x10, 0x17, JSRPROC);          // main, started by the configuration
    Code(0x20, 0x22, JMPTARGET);        // jumped to from main
    Code(0x30, 0x31, BSRPROC);          // called by bsr from main and by jsr from a piece
    Code(0x50, 0x51, JSRTBPROC);        // called through the jump table
    Code(0x58, 0x59, JMPTBTARGET);      // jumped to through the jump table
    Code(0x60, 0x60, JSRTBPROC);        // an interrupt routine
    Code(0x70, 0x72, BRXTARGET);        // a piece of main behind data
    Set(0x40, 0x43, WORDTABLE);
    Set(0x40, 0x40, TABLESTART);
    Set(0xf0, 0xf1, STRING | WORDTABLE);  // the vectors
    // No CODE bit here: a jump into data still gets a node, drawn dashed and orange.
    Set(0x80, 0x80, JMPTARGET | BYTETABLE);
    Set(0x90, 0x90, JSRPROC | EXCLUDE);
    Ref(0x10, RefKind::Jsr, kFromConfiguration);
    Ref(0x20, RefKind::Jmp, 0x12);
    Ref(0x30, RefKind::Bsr, 0x13);
    Ref(0x30, RefKind::Jsr, 0x71);
    Ref(0x50, RefKind::TableCall, 0x40);
    Ref(0x58, RefKind::TableJump, 0x42);
    Ref(0x60, RefKind::TableCall, 0xf0);
    Ref(0x70, RefKind::Branch, 0x14);
    Ref(0x80, RefKind::Jmp, 0x21);
    Ref(0x90, RefKind::Jsr, 0x15);
    Ref(0x10, RefKind::Branch, 0x16);  // a loop back to main's entry
    // Only the part before the bar reaches the label.
    state.names.Set(0x10, "Haupt|die zweite Zeile");
    // The quotes and the backslash must come out escaped, or the DOT string would end early.
    state.names.Set(0x40, "Tabelle \"A\\B\"");
    // $17 lies in main, so main's node turns red and its label gains the line "indexed at $0017".
    state.warnings = {IndexedJump(0, 0x17)};
    state.warningTop = 0;
    copy.SectionBegun(0x10, "Subroutine $0010");
    copy.AccessesListed(0x10, "a,$80", "x");
    copy.SectionBegun(0x40, "Jump Table");
  }

  void Set(int from, int to, std::uint16_t bits) {
    // The bits are added to those already set, so marking $40 as TABLESTART keeps its WORDTABLE
    // bit. Both ends of the range are included.
    for (int address = from; address <= to; ++address) state.savedAttributes[address] |= bits;
  }
  void Code(int from, int to, std::uint16_t entryBits) {
    Set(from, to, CODE);
    Set(from, from, entryBits);
  }
  void Ref(int target, RefKind kind, int from) {
    state.xrefs.Append(target, CrossReference{kind, 0, static_cast<std::uint16_t>(from)});
  }

  ListingCopy copy;
};

TEST(CallGraph, NodesAndEdgesOfEveryKindInAddressOrder) {
  GraphFixture fixture;
  // The piece at $70 has no node, since main branches to it; its jsr at $71 counts as main's and
  // falls together with the bsr at $13 into one edge to n0030. Neither the configured start nor
  // the loop from $16 gives an edge into n0010. The vectors lead both lists although they lie at
  // $f0.
  const std::string expected =
      "digraph \"PROG.BIN\" {\n"
      "  node [shape=box, fontname=\"Helvetica\", fontsize=10];\n"
      "  edge [arrowsize=0.7];\n"
      "  vectors [label=\"Vektoren\", shape=box3d, tooltip=\"Interrupt Table\"];\n"
      "  n0010 [label=\"Haupt\\nindexed at $0017\", tooltip=\"$0010: Subroutine\\nread : "
      "a,$80\\nwrite: x\", color=red, fontcolor=red, penwidth=2];\n"
      "  n0020 [label=\"$0020\", tooltip=\"$0020\", style=\"rounded\"];\n"
      "  n0030 [label=\"$0030\", tooltip=\"$0030\"];\n"
      "  t0040 [label=\"Tabelle \\\"A\\\\B\\\"\", shape=folder, tooltip=\"$0040: Jump Table\"];\n"
      "  n0050 [label=\"$0050\", tooltip=\"$0050\"];\n"
      "  n0058 [label=\"$0058\", tooltip=\"$0058\", style=\"rounded\"];\n"
      "  n0060 [label=\"$0060\", tooltip=\"$0060\"];\n"
      "  n0080 [label=\"$0080\", tooltip=\"$0080\", style=\"rounded,dashed\", color=darkorange3, "
      "fontcolor=darkorange3];\n"
      "  n0090 [label=\"$0090\", tooltip=\"$0090\", style=\"filled\", fillcolor=gray85, "
      "color=gray40];\n"
      "  vectors -> n0060 [style=bold];\n"
      "  n0010 -> n0020 [style=dashed];\n"
      "  n0010 -> n0030;\n"
      "  n0010 -> n0090;\n"
      "  n0020 -> n0080 [style=dashed];\n"
      "  t0040 -> n0050 [style=bold];\n"
      "  t0040 -> n0058 [style=\"bold,dashed\"];\n"
      "}\n";
  EXPECT_EQ(CallGraphText(fixture.state, fixture.copy), expected);
}

TEST(CallGraph, TheSameRunGivesTheSameTextWhateverTheOrderOfItsReferences) {
  GraphFixture fixture;
  const std::string first = CallGraphText(fixture.state, fixture.copy);
  CrossReferenceStore& xrefs = fixture.state.xrefs;
  // Only $10 and $30 have two references, so only their lists really change order.
  for (std::size_t address = 0; address < xrefs.size(); ++address) {
    const std::span<CrossReference> refs = xrefs.Edit(address);
    std::reverse(refs.begin(), refs.end());
  }
  EXPECT_EQ(CallGraphText(fixture.state, fixture.copy), first);
}

TEST(CallGraph, CodeThatNoRoutineReachesStandsAsAPieceOfItsOwn) {
  GraphFixture fixture;
  // Nothing branches to the piece any more.
  CrossReferenceStore kept;
  // The new store needs its size first, since the loop below takes its bound from it.
  kept.Reset(fixture.state.xrefs.size());
  for (std::size_t address = 0; address < kept.size(); ++address) {
    if (address == 0x70) continue;
    for (const CrossReference& ref : fixture.state.xrefs[address]) {
      kept.Append(static_cast<int>(address), ref);
    }
  }
  fixture.state.xrefs = std::move(kept);
  const std::string text = CallGraphText(fixture.state, fixture.copy);
  EXPECT_NE(text.find("  n0070 [label=\"$0070\", tooltip=\"$0070\", style=\"dotted\"];\n"),
            std::string::npos);
  // With its own node the piece also owns its call at $71.
  EXPECT_NE(text.find("  n0070 -> n0030;\n"), std::string::npos);
}

TEST(CallGraph, WithTheSymbolsOnANodeIsLabelledWithItsSymbol) {
  GraphFixture fixture;
  fixture.state.annotations.symbols.Add(0x20, "Ziel");
  fixture.state.annotations.symbols.Add(0x10, "Haupt_2");
  std::string text = CallGraphText(fixture.state, fixture.copy);
  // The symbols are already entered here, so this shows that the setting alone decides whether
  // they are used.
  EXPECT_NE(text.find("  n0020 [label=\"$0020\","), std::string::npos) << "symbols off";
  fixture.state.settings.symbols = Flag::SwitchedOn();
  text = CallGraphText(fixture.state, fixture.copy);
  // The tooltip keeps the address, so a node can still be found in the listing.
  EXPECT_NE(text.find("  n0020 [label=\"Ziel\", tooltip=\"$0020\", style=\"rounded\"];\n"),
            std::string::npos);
  // The symbol goes before the name "Haupt", and the warning's line stays.
  EXPECT_NE(text.find("  n0010 [label=\"Haupt_2\\nindexed at $0017\""), std::string::npos);
}

TEST(CallGraph, IndexedJumpsAndCallsCarryTheAddressOfTheirInstruction) {
  EXPECT_EQ(IndexedJump(0, 0x419).at, 0x419);
  // A first argument larger than the second shows that the address comes from the second by
  // position.
  EXPECT_EQ(IndexedCall(0x400, 0x141).at, 0x141);
}

}  // namespace
}  // namespace mirva
