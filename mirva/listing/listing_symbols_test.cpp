// The symbols of the listing: how an operand names its address, label lines
// in both kinds, and the notes under the lines that hold them.
#include "mirva/listing/listing_symbols.h"

#include "mirva/analysis/attributes.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/data_lines.h"
#include "mirva/listing/line_writer.h"
#include "mirva/listing/listing_test_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mirva {
namespace {

using common::OperandKind;
using testing::FileText;
using testing::ListingFixture;

// A byte table at $40..$4f named "Tab", a string at $50..$53 without a
// user symbol, the symbols "Start" at $10 and "Far" at $1234 (beyond the space).
struct SymbolsFixture : ListingFixture {
  // Fills the run's state only; the listing takes its symbols from it later. The two blocks touch,
  // and TABLESTART on the first address of each makes $40..$4f count from $40 and $50..$53 from
  // $50.
  explicit SymbolsFixture(ListingKind kind = ListingKind::Normal) {
    state.settings.symbols = Flag::SwitchedOn();
    state.settings.listing = kind;
    for (int a = 0x40; a <= 0x4f; ++a) state.savedAttributes[a] = BYTETABLE;
    state.savedAttributes[0x40] |= TABLESTART;
    for (int a = 0x50; a <= 0x53; ++a) state.savedAttributes[a] = STRING;
    state.savedAttributes[0x50] |= TABLESTART;
    state.annotations.symbols.Add(0x40, "Tab");
    state.annotations.symbols.Add(0x10, "Start");
    state.annotations.symbols.Add(0x1234, "Far");
  }
  // PrepareSymbols copies the notes and works out the block starts once, so a test must set its
  // names, labels, comments and attributes before this call; later additions would not be written
  // as notes.
  void OpenWithSymbols() {
    Open();
    PrepareSymbols(listing());
  }
};

TEST(OperandName, UserSymbolBlockOffsetOrAutomaticLabel) {
  SymbolsFixture fixture;
  fixture.OpenWithSymbols();
  Listing& listing = fixture.listing();
  // The cases follow the order of the lookup: a user symbol wins whatever the operand kind, then
  // the offset into a block, then the kind decides. Offsets are decimal, so $4f gives 0x4f - 0x40
  // = 15. The first address of a block has no offset to show and falls through to the kind, which
  // is why $50 is "l0050" as an address but "o0050" as an offset. For -14 the symbol and block
  // lookups are skipped, and its low 16 bits give $fff2.
  const struct {
    long value;
    OperandKind kind;
    std::string name;
  } cases[] = {
      {0x10, OperandKind::Address, "Start"},
      {0x10, OperandKind::Target, "Start"},  // a symbol names a branch target too
      {0x10, OperandKind::Offset8, "Start"},
      {0x1234, OperandKind::Address, "Far"},  // outside the space, still its symbol
      {0x40, OperandKind::Offset16, "Tab"},
      {0x43, OperandKind::Address, "Tab+3"},
      {0x4f, OperandKind::Offset8, "Tab+15"},
      {0x52, OperandKind::Address, "l0050+2"},  // a block without a user symbol
      {0x50, OperandKind::Address, "l0050"},
      {0x50, OperandKind::Offset16, "o0050"},
      {0x20, OperandKind::Target, "l0020"},
      {0xa0, OperandKind::Offset8, "oa0"},
      {0x0300, OperandKind::Offset16, "o0300"},
      {-14, OperandKind::Target, "lfff2"},  // a branch below 0
  };
  // All cases share one listing, so the bits in namedLabels add up over the loop and are checked
  // together afterwards.
  for (const auto& c : cases) {
    EXPECT_EQ(OperandName(listing, c.value, c.kind), c.name) << c.value;
  }
  // Named: the symbols, the blocks' first addresses and the automatic labels, not the offsets.
  for (int named : {0x10, 0x1234, 0x40, 0x50, 0x20, 0xfff2}) {
    EXPECT_TRUE(listing.namedLabels.test(static_cast<std::size_t>(named))) << named;
  }
  // A plain offset returns its text before any bit is set, so the symbol file gets no label for
  // it.
  EXPECT_FALSE(listing.namedLabels.test(0xa0));
  EXPECT_FALSE(listing.namedLabels.test(0x0300));
  fixture.Close();
}

TEST(EntryText, OnlyUserSymbolsNameTableEntries) {
  SymbolsFixture fixture;
  fixture.OpenWithSymbols();
  EXPECT_EQ(EntryText(fixture.listing(), 0x1234, 4), "Far");
  // $43 lies in the block named "Tab", yet EntryText looks up only the address itself, so it gives
  // the number where OperandName would give "Tab+3".
  EXPECT_EQ(EntryText(fixture.listing(), 0x43, 4), "$0043");
  EXPECT_EQ(EntryText(fixture.listing(), 0x20, 4), "$0020");
  fixture.Close();
}

// The byte is "4c" whatever the text says, and the record has no operands; these tests look at the
// lines around an instruction, not at its encoding.
ListingLine InstructionAt(int address, bool labelled, std::string text, std::string comment) {
  return ListingLine{address, labelled, "4c", std::move(text), {}, std::move(comment)};
}

TEST(SymbolLabels, ALineOfAUserSymbolIsPrecededByItsLabelInBothKinds) {
  // The kind is set before the listing is opened, so each round needs a fixture of its own.
  for (ListingKind kind : {ListingKind::Normal, ListingKind::Asm}) {
    SymbolsFixture fixture(kind);
    fixture.OpenWithSymbols();
    Listing& listing = fixture.listing();
    WriteListingLine(listing, InstructionAt(0x10, true, "inca                ", "; Akku"));
    WriteListingLine(listing, InstructionAt(0x11, false, "inca                ", "; Akku"));
    // $12 is labelled but has no user symbol: the listing shows only the ":" mark and the
    // assembler's source the automatic label, with no extra line before it.
    WriteListingLine(listing, InstructionAt(0x12, true, "inca                ", "; Akku"));
    WriteListingLine(listing, ListingLine{0x1234, true, "", "equ $1234", {}, ""});
    const std::vector<std::string> normal = {
        "              Start:",
        "0010 : 4c     inca                ; Akku",
        "0011   4c     inca                ; Akku",
        "0012 : 4c     inca                ; Akku",
        "              Far:",
        "1234 :        equ $1234",
    };
    // A user symbol stands on a line of its own before an instruction, whose label field then
    // stays blank, but shares the line with an equate, which takes its name from the label beside
    // it.
    const std::vector<std::string> assembler = {
        "Start:",
        "           inca                ; Akku",
        "           inca                ; Akku",
        "l0012:     inca                ; Akku",
        "Far:       equ $1234",
    };
    EXPECT_EQ(fixture.Close(), FileText(kind == ListingKind::Asm ? assembler : normal));
  }
}

TEST(WriteNotes, CommentsNamesAndLabelsUnderTheLineThatHoldsThem) {
  SymbolsFixture fixture;
  // The parts are "Start", "Einsprung", "-" and an empty one. The first equals the user symbol at
  // $10, so the label line already shows it.
  fixture.state.names.Set(0x10, "Start|Einsprung|-|");
  fixture.state.names.Set(0x11, "kein Symbol|zweite Zeile");
  fixture.state.names.Set(0x13, "Schon gezeigt");
  fixture.state.annotations.labels.push_back({0x12, "Mitte"});
  // The comments are added out of address order on purpose. The notes are sorted by address and
  // then by kind with a stable sort, so "erster" stays before "zweiter", and the label at $12
  // comes before the comment there.
  fixture.state.annotations.comments.push_back({0x10, "erster"});
  fixture.state.annotations.comments.push_back({0x12, "im Operanden"});
  fixture.state.annotations.comments.push_back({0x10, "zweiter"});
  fixture.OpenWithSymbols();
  Listing& listing = fixture.listing();
  WriteListingLine(listing, InstructionAt(0x10, true, "inca                ", "; Akku"));
  // Notes are asked for after the line is written, because a note counts as having its own line
  // only once that line's address is among the line starts.
  WriteNotes(listing, 0x10, 0x10);
  WriteListingLine(listing, InstructionAt(0x11, false, "lda $80             ", "; Akku"));
  // The instruction holds $11 and $12. No line begins at $12, so its notes get the address in
  // front, and the search downwards from $12 finds $11 as the line that holds them.
  WriteNotes(listing, 0x11, 0x12);
  // The title block has to come before the notes of $13: it marks the name as shown, and
  // WriteNotes then passes over it.
  WriteTitleBlock(listing, 0x13, "Titel");
  WriteListingLine(listing, InstructionAt(0x13, true, "inca                ", "; Akku"));
  WriteNotes(listing, 0x13, 0x13);
  // The error list of the next pass names what this one found.
  EXPECT_FALSE(HasUnplacedNotes(listing));
  // WriteUnplacedNotes reads headerUnplaced, while writing the body fills unplaced; the copy here
  // carries the result of one pass over to the next.
  listing.symbols.headerUnplaced = listing.symbols.unplaced;
  EXPECT_TRUE(HasUnplacedNotes(listing));
  WriteUnplacedNotes(listing);
  EXPECT_EQ(fixture.Close(),
            FileText({
                "              Start:",
                "0010 : 4c     inca                ; Akku",
                "; Einsprung",  // the first part is the label, "-" and "" are left out
                "; erster",
                "; zweiter",
                "0011   4c     lda $80             ; Akku",
                "; kein Symbol",
                "; zweite Zeile",
                "; $0012: Mitte",
                "; $0012: im Operanden",
                ";      Schon gezeigt",  // a name a title block showed is not repeated
                "0013 : 4c     inca                ; Akku",
                "",
                "; NAMEN OHNE EIGENE ZEILE",
                "; (Name, Label und Comment an Adressen, an denen keine Zeile beginnt)",
                "",
                "; Label $0012 Mitte steht in der Zeile $0011.",
                "; Comment $0012 \"im Operanden\" steht in der Zeile $0011.",
            }));
}

TEST(WriteNotes, ACommentInADirectiveStandsUnderTheLineThatHoldsIt) {
  SymbolsFixture fixture;
  fixture.Load(0, std::vector<std::uint8_t>(0x100, 0x11));
  fixture.state.annotations.comments.push_back({0x42, "zwei"});
  fixture.state.annotations.comments.push_back({0x50, "sechzehn"});
  fixture.OpenWithSymbols();
  // The 20 bytes split into 15 on the first line, $40..$4e, and 5 on the continuation, $4f..$53.
  // $50 falls in the continuation, which has no address column and so begins no line.
  TableByteLines(fixture.listing(), 0x40, 0x53);
  const auto& unplaced = fixture.listing().symbols.unplaced;
  ASSERT_EQ(unplaced.size(), 2u);
  EXPECT_EQ(unplaced[0].line, 0x40);
  EXPECT_EQ(unplaced[1].line, 0x40);  // a continuation line is part of the directive at $0040
  EXPECT_EQ(fixture.Close(),
            FileText({
                "              Tab:",
                "0040 :        db $11,$11,$11,$11,$11,$11,$11,$11,$11,$11,$11,$11,$11,$11,$11",
                "; $0042: zwei",
                "              db $11,$11,$11,$11,$11",
                "; $0050: sechzehn",
            }));
}

TEST(SymbolsOff, NothingIsNamedOrNoted) {
  ListingFixture fixture;
  fixture.state.annotations.symbols.Add(0x10, "Start");
  fixture.state.annotations.comments.push_back({0x10, "erster"});
  fixture.Open();
  // With the switch off this returns before it collects any symbols or notes, although the state
  // has one of each at $10. The line below therefore gets no label line, and WriteNotes ends at
  // its inline test.
  PrepareSymbols(fixture.listing());
  EXPECT_FALSE(SymbolsOn(fixture.listing()));
  WriteListingLine(fixture.listing(), InstructionAt(0x10, true, "inca                ", "; Akku"));
  WriteNotes(fixture.listing(), 0x10, 0x10);
  EXPECT_TRUE(fixture.listing().symbols.unplaced.empty());
  EXPECT_EQ(fixture.Close(), FileText({"0010 : 4c     inca                ; Akku"}));
}

}  // namespace
}  // namespace mirva
