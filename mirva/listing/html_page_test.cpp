/*
 * Checks that the page made from a listing repeats its text exactly and that anchors, links and
 * the table of contents lead to the right lines. The fixture prepares cross-references and a name,
 * then writes a listing through the line writer while a ListingCopy watches; HtmlPageText builds
 * the page from that state and copy. The watcher has to be set before the first line is written,
 * or the copy would lack it. Most checks look for a fragment of the page, with "\n" at its ends
 * where a whole line is meant, so that stray tags or missing links make the search fail.
 */
#include "mirva/listing/html_page.h"

#include "common/instruction/formatter.h"
#include "mirva/listing/line_writer.h"
#include "mirva/listing/listing_copy.h"
#include "mirva/listing/listing_line.h"
#include "mirva/listing/listing_test_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirva {
namespace {

using common::OperandKind;
using testing::ListingFixture;

// Takes the comment before the operands, the other way round than ListingLine holds them, so that
// lines without operands can leave them out. An operand gives its column within the text, its
// length, its address and its kind: in "jsr $0030" the address starts at column 4 and is 5
// characters long.
ListingLine Line(int address, bool labelled, std::string bytes, std::string text,
                 std::string comment = "", std::vector<ListingOperand> operands = {}) {
  return ListingLine{address, labelled, std::move(bytes), std::move(text), std::move(operands),
                     std::move(comment)};
}

// A small listing written through the line writer, with the copy watching.
struct PageFixture : ListingFixture {
  PageFixture() {
    // The "&" must be escaped in the title of the page.
    state.settings.inputFile = "P&G.BIN";
    // The jump table at $40 names $30 and $10; the word at $46 is data.
    state.xrefs.Append(0x30, CrossReference{RefKind::TableCall, 0, 0x40});
    // The last number of a reference is the address of the table word itself. Words are two bytes
    // long, so the three entries lie at $40, $42 and $44, and a word is linked when a reference
    // names both its target and its own place.
    state.xrefs.Append(0x10, CrossReference{RefKind::TableJump, 0, 0x42});
    state.xrefs.Append(0x30, CrossReference{RefKind::TableCall, 0, 0x44});
    // The contents show the name up to the "|". The characters in that part are the ones that need
    // entities.
    state.names.Set(0x10, "Start <\"&\">|zweite Zeile");
  }

  void WriteNormalListing() {
    Open();
    listing().watcher = &copy;
    // These lines stand before the first section and so belong to the head, where just numbers of
    // four digits count as addresses. That keeps the opcode $8d from becoming a link.
    for (const char* text : {"", "; FEHLER BEIM DISASSEMBLIEREN",
                             "; Illegaler Opcode $8d an Adresse $0013.",
                             "; Sprung an Adresse $0000+x von Adresse $0016 aus.",
                             "; Zugriff auf die Adresse $AB07 ausserhalb des gueltigen Adressraums",
                             ""}) {
      WriteListLine(listing(), text);
    }
    SectionOpen(listing());
    WriteTitleBlock(listing(), 0x10, "Subroutine $0010");
    // Behind the head one digit is enough for an address, so $80, $81 and $82 are links here. The
    // bit pattern has no "$" and stays plain.
    WriteListLine(listing(), ";      read : a,$80-$81,$82(%00000001)");
    WriteListLine(listing(), ";      called from $0013(JXX),$0042(TABLE)");
    SectionClose(listing());
    WriteListingLine(listing(), Line(0x10, true, "cd0030", "jsr $0030           ",
                                     "; Unterprogramm aufrufen",
                                     {{4, 5, 0x30, OperandKind::Target}}));
    // The immediate is given no operand. Links of an instruction come from its operands, not from
    // its text, so $01 stays plain.
    WriteListingLine(listing(), Line(0x13, false, "a601", "lda #$01            ", "; Akku laden"));
    WriteListingLine(listing(), Line(0x15, false, "b782", "sta $82             ", "; Akku speichern",
                                     {{4, 3, 0x82, OperandKind::Address}}));
    WriteListingLine(listing(), Line(0x17, false, "d60085", "lda $0085,x         ", "; Akku laden",
                                     {{4, 5, 0x85, OperandKind::Offset16}}));
    WriteListingLine(listing(), Line(0x30, true, "81", "rts"));
    SectionOpen(listing());
    WriteTitleBlock(listing(), 0x40, "Jump Table");
    SectionClose(listing());
    // The words of this line are the entries at $40 and $42. The next line has no address and goes
    // on at $44, while the one after it sets the count to $46, for which no reference exists; its
    // $0030 is therefore left as data.
    WriteListingLine(listing(), Line(0x40, true, "", "dw $0030,$0010"));
    WriteListingLine(listing(), Line(kNoAddress, false, "", "dw $0030"));
    WriteListingLine(listing(), Line(0x46, true, "", "dw $0030"));
    WriteListingLine(listing(), Line(0x80, true, "00", "db $00              ", "; %00000000"));
    // The next line begins at $86, so links to $82 up to $85 lead to this one. The quotes, "<" and
    // "&" in the string test the escaping inside a listing line.
    WriteListingLine(listing(), Line(0x81, true, "", "db \"a<b & \"\"c\"\"\",$84,$10"));
    WriteListingLine(listing(), Line(0x86, false, "00", "db $00"));
    written = Close();
  }

  std::string Page() const { return HtmlPageText(state, copy); }

  ListingCopy copy;
  std::string written;
};

// The text of the page's listing block: the tags dropped, the entities read.
std::string PreText(const std::string& page) {
  // The 6 is the length of "<pre>" and its line end, which is not part of the text.
  const auto start = page.find("<pre>\n") + 6;
  const auto end = page.find("</pre>");
  std::string text;
  for (std::size_t at = start; at < end; ++at) {
    // A ">" of the text is written as an entity, so the next one found does close the tag. The
    // loop then steps past it.
    if (page[at] == '<') {
      at = page.find('>', at);
      continue;
    }
    if (page[at] == '&') {
      const auto semicolon = page.find(';', at);
      const std::string entity = page.substr(at, semicolon - at + 1);
      // HtmlText writes four entities; whatever is not one of the first three is read as the
      // quote.
      text += entity == "&amp;" ? "&" : entity == "&lt;" ? "<" : entity == "&gt;" ? ">" : "\"";
      at = semicolon;
      continue;
    }
    text += page[at];
  }
  return text;
}

bool Contains(const std::string& page, const std::string& part) {
  return page.find(part) != std::string::npos;
}

TEST(HtmlText, EscapesMarkupCharactersAndTurnsCp437IntoUnicode) {
  EXPECT_EQ(HtmlText("<a & \"b\">"), "&lt;a &amp; &quot;b&quot;&gt;");
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows, and "\xe1e" would be one number. Code $18 is a control character in ASCII but an
  // arrow in CP437.
  EXPECT_EQ(HtmlText("Gr\x81\xe1" "e \x84\x94\x8e \xc4\xb3 \x18"), "Grüße äöÄ ─│ ↑");
}

TEST(HtmlPage, EveryLineOfTheListingStandsInThePageWithTheSameText) {
  PageFixture fixture;
  fixture.WriteNormalListing();
  std::string listing = fixture.written;
  // Takes the "\r" out of each line end, as the page uses "\n" alone. After the erase the "\n"
  // stands at the same index, so the search can go on from there. The comparison is by bytes and
  // thus needs a listing of plain ASCII, since other CP437 characters grow longer in UTF-8.
  for (auto at = listing.find("\r\n"); at != std::string::npos; at = listing.find("\r\n", at)) {
    listing.erase(at, 1);
  }
  EXPECT_EQ(PreText(fixture.Page()), listing);
}

TEST(HtmlPage, EveryAddressALineNamesLinksToTheLineThatBeginsIt) {
  PageFixture fixture;
  fixture.WriteNormalListing();
  const std::string page = fixture.Page();
  // The error list: four-digit addresses only, not the opcode and not an
  // address outside the space.
  EXPECT_TRUE(Contains(page, "\n; Illegaler Opcode $8d an Adresse <a href=\"#a0013\">$0013</a>.\n"));
  // The first anchor is $0010, and an address below it has no line to lead to.
  EXPECT_FALSE(Contains(page, "#a0000")) << "no line holds $0000";
  // $0016 begins no line. The link goes to the nearest anchor below it, $0015, while the text
  // keeps the address as written.
  EXPECT_TRUE(Contains(page, "\n; Sprung an Adresse $0000+x von Adresse <a href=\"#a0015\">$0016</a> aus.\n"));
  EXPECT_TRUE(Contains(page, "\n; Zugriff auf die Adresse $AB07 ausserhalb"));
  // Read/write lists and reference lists; an address inside a line's data
  // links to that line.
  EXPECT_TRUE(Contains(page, "\n;      read : a,<a href=\"#a0080\">$80</a>-<a href=\"#a0081\">$81</a>,"
                             "<a href=\"#a0081\">$82</a>(%00000001)\n"));
  // $0042 is the second word of the line that begins at $0040, so the link leads to that line.
  EXPECT_TRUE(Contains(page, "\n;      called from <a href=\"#a0013\">$0013</a>(JXX),"
                             "<a href=\"#a0040\">$0042</a>(TABLE)\n"));
  // Operands; an indexed operand names its base; an immediate names nothing.
  EXPECT_TRUE(Contains(page, "\n<span id=\"a0010\">0010 : cd0030 jsr <a href=\"#a0030\">$0030</a>"
                             "           ; Unterprogramm aufrufen</span>\n"));
  EXPECT_TRUE(Contains(page, "\n<span id=\"a0013\">0013   a601   lda #$01 "));
  EXPECT_TRUE(Contains(page, "0015   b782   sta <a href=\"#a0081\">$82</a> "));
  // The operand covers "$0085" without the ",x", and its base lies in the data of the line at
  // $0081.
  EXPECT_TRUE(Contains(page, "0017   d60085 lda <a href=\"#a0081\">$0085</a>,x "));
  // The words of a jump table; a continuation line goes on with the next entry.
  EXPECT_TRUE(Contains(page, "\n<span id=\"a0040\">0040 :        dw <a href=\"#a0030\">$0030</a>,"
                             "<a href=\"#a0010\">$0010</a></span>\n"
                             "              dw <a href=\"#a0030\">$0030</a>\n"
                             "<span id=\"a0046\">0046 :        dw $0030</span>\n"));
  // Bytes are values.
  EXPECT_TRUE(Contains(page, "\n<span id=\"a0080\">0080 : 00     db $00              ; %00000000</span>\n"));
  // Even $10, which has an anchor, stays plain: a "db" line gets no links from its text.
  EXPECT_TRUE(Contains(page, "\n<span id=\"a0081\">0081 :        db &quot;a&lt;b &amp; "
                             "&quot;&quot;c&quot;&quot;&quot;,$84,$10</span>\n"));
}

TEST(HtmlPage, ContentsListEverySectionWithItsKindAndName) {
  PageFixture fixture;
  fixture.WriteNormalListing();
  const std::string page = fixture.Page();
  EXPECT_TRUE(Contains(page, "<title>Listing of P&amp;G.BIN</title>"));
  // The section kind loses the address that its title carries, as the first column already shows
  // it. The table at $0040 has no name and gets an empty cell. The closing tag in the fragment
  // makes sure that no further section follows.
  EXPECT_TRUE(Contains(page,
                       "<tr><td><a href=\"#a0010\">$0010</a></td><td>Subroutine</td>"
                       "<td>Start &lt;&quot;&amp;&quot;&gt;</td></tr>\n"
                       "<tr><td><a href=\"#a0040\">$0040</a></td><td>Jump Table</td><td></td></tr>\n"
                       "</table>\n"));
}

TEST(HtmlPage, LinesOfAnAsmListingHaveAnchorsWhereTheirAddressesBegin) {
  PageFixture fixture;
  fixture.state.settings.listing = ListingKind::Asm;
  fixture.Open();
  fixture.listing().watcher = &fixture.copy;
  // Column 5 leaves out the ">" before the name, so the link encloses "l0030" and the "&gt;" stays
  // in front of it.
  WriteListingLine(fixture.listing(), Line(0x10, true, "cd0030", "jsr >l0030            ",
                                           "; Unterprogramm aufrufen",
                                           {{5, 5, 0x30, OperandKind::Target}}));
  WriteListingLine(fixture.listing(), Line(0x13, false, "d60081", "lda >o0081,x          ",
                                           "; Akku laden", {{5, 5, 0x81, OperandKind::Offset16}}));
  // The line shows neither address nor label in this kind of listing. Its anchor comes from the
  // address in the record, so the jump above can still link to it.
  WriteListingLine(fixture.listing(), Line(0x30, false, "81", "rts"));
  WriteListingLine(fixture.listing(), Line(0x80, true, "00", "db $00"));
  fixture.Close();
  const std::string page = HtmlPageText(fixture.state, fixture.copy);
  EXPECT_TRUE(Contains(page, "<span id=\"a0010\">l0010:     jsr &gt;<a href=\"#a0030\">l0030</a> "));
  // No line begins at $0081 here, so the link falls back to the line at $0080, though the name
  // shown is still o0081.
  EXPECT_TRUE(Contains(page, "<span id=\"a0013\">           lda &gt;<a href=\"#a0080\">o0081</a>,x "));
  EXPECT_TRUE(Contains(page, "<span id=\"a0030\">           rts</span>"));
}

}  // namespace
}  // namespace mirva
