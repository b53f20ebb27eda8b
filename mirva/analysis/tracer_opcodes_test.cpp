// The tracer over every opcode value, checked against the 6805 opcode map,
// and traces over random images that must stay inside the tables.
#include "common/instruction/opcode_map_test_oracle.h"
#include "mirva/analysis/analysis_test_fixture.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/stacks.h"
#include "mirva/analysis/tracer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace mirva {
namespace {

using analysis_test::AnalysisFixture;
using analysis_test::Entry;

// What an opcode does, in the words of the opcode map.
enum class Kind {
  Illegal,
  Plain,      // no memory and no flow effect
  End,        // RTI, RTS
  BitBranch,  // BRSET n, BRCLR n
  BitChange,  // BSET n, BCLR n
  Always,     // BRA
  Cond,       // the other relative branches
  // Direct and extended accesses are separate kinds because their references are expected at
  // different addresses, kDirect and kExtended.
  DirRead, DirWrite, DirRmw,
  ExtRead, ExtWrite,
  JmpDir, JmpExt, JsrDir, JsrExt, Bsr,
  // The tracer does not know X, so the indexed kinds are expected to leave a warning and no
  // reference.
  IxRead, IxWrite, IxRmw, IxJmp, IxJsr,
};

namespace map = common::opcode_map;

struct Expectation {
  Kind kind;
  int length;
  int registers;  // map::kReadA | map::kWriteA | map::kReadX | map::kWriteX
};

// Sorts by form first, then by flow, and by memory effect only when the flow simply goes on. The
// order matters: a bit branch both reads memory and branches, and the form check catches it before
// either switch could reduce it to one of the two.
Kind KindOf(map::Form form, const map::Effect& effect) {
  using map::Flow;
  using map::Form;
  using map::Memory;
  const bool indexed = map::IsIndexed(form);
  const bool extended = form == Form::Extended;
  if (form == Form::Illegal) return Kind::Illegal;
  if (form == Form::BitBranch) return Kind::BitBranch;
  if (form == Form::BitDirect) return Kind::BitChange;
  switch (effect.flow) {
    case Flow::End: return Kind::End;
    case Flow::Always: return Kind::Always;
    case Flow::Conditional: return Kind::Cond;
    case Flow::Call:
      if (form == Form::Relative) return Kind::Bsr;
      if (indexed) return Kind::IxJsr;
      return extended ? Kind::JsrExt : Kind::JsrDir;
    case Flow::Jump:
      if (indexed) return Kind::IxJmp;
      return extended ? Kind::JmpExt : Kind::JmpDir;
    // Only here does control reach the memory switch; the other flows have returned.
    case Flow::Next:
      break;
  }
  switch (effect.memory) {
    case Memory::None: return Kind::Plain;
    case Memory::Read: return indexed ? Kind::IxRead : extended ? Kind::ExtRead : Kind::DirRead;
    case Memory::Write: return indexed ? Kind::IxWrite : extended ? Kind::ExtWrite : Kind::DirWrite;
    // There is no extended read-modify-write kind, so whatever is not indexed counts as direct.
    case Memory::ReadModifyWrite: return indexed ? Kind::IxRmw : Kind::DirRmw;
  }
  return Kind::Illegal;
}

Expectation Expected(int opcode) {
  const map::Form form = map::FormOf(opcode);
  // An illegal opcode gets a default Effect, so EffectOf is asked only about opcodes that have a
  // form.
  const map::Effect effect = form == map::Form::Illegal ? map::Effect{} : map::EffectOf(opcode);
  return {KindOf(form, effect), map::LengthOf(form), effect.registers};
}

// The operand bytes give four distinct targets clear of the instruction and its successor: $0005,
// $0510, $0407 and $0413. A mark at the wrong one therefore shows up. Both displacements are below
// 128, so the branches go forward.
constexpr int kS = 0x0400;
constexpr int kB1 = 0x05, kB2 = 0x10;
constexpr int kDirect = kB1;                 // direct address and 8-bit offset
constexpr int kExtended = 0x0510;            // MakeWord(b1, b2)
constexpr int kRelative = kS + 2 + kB1;      // BranchTarget(b1, S + 2)
constexpr int kBitRelative = kS + 3 + kB2;   // BranchTarget(b2, S + 3)

std::string Hex(int value, int width) {
  char text[8];
  std::snprintf(text, sizeof text, "%0*x", width, value & 0xffff);
  return text;
}

// The 0 covers indexed opcodes without an offset byte; for forms that are not indexed the result
// goes unused.
int IndexOffset(int opcode) {
  switch (map::FormOf(opcode)) {
    case map::Form::Indexed8: return kDirect;
    case map::Form::Indexed16: return kExtended;
    default: return 0;
  }
}

// Addresses absent from code and xrefs are expected to stay unmarked, so the test can compare the
// whole tables.
struct Outcome {
  std::set<int> code;
  std::map<int, analysis_test::References> xrefs;
  std::vector<std::string> warnings;
  int bitRead = 0, bitWritten = 0;  // masks at the direct address
};

// Builds the expected result from the kind alone. Each successor or target holds a one-byte RTS,
// so it adds exactly one CODE address.
Outcome ExpectedOutcome(int opcode, const Expectation& e) {
  Outcome o;
  for (int a = kS; a < kS + e.length; ++a) o.code.insert(a);
  const int next = kS + e.length;
  // Meaningful for the bit opcodes only: $06 gives 6 / 2 = 3, and $13 gives 3 / 2 = 1.
  const int bit = (opcode & 15) / 2;
  const std::string offset = "$" + Hex(IndexOffset(opcode), 4) + "+x von Adresse $0400 aus.";
  switch (e.kind) {
    case Kind::Illegal:
      // An illegal opcode does not end the path; the tracer warns and goes on with the next
      // instruction.
      o.code.insert(next);
      o.warnings.push_back("@Illegaler Opcode $" + Hex(opcode, 2) + " an Adresse $0400.");
      break;
    case Kind::Plain: o.code.insert(next); break;
    case Kind::End: break;
    case Kind::BitBranch:
      o.code.insert({next, kBitRelative});
      // The bit number is added in steps of 16, so opcode $06 with bit 3 yields 58.
      o.xrefs[kDirect] = Entry(16 * bit + 10, kS);
      o.xrefs[kBitRelative] = Entry(5, kS);
      o.bitRead = 1 << bit;
      break;
    case Kind::BitChange:
      o.code.insert(next);
      o.xrefs[kDirect] = Entry(16 * bit + 11, kS);
      o.bitWritten = 1 << bit;
      break;
    case Kind::Always:
      // The following instruction is not expected as code, since BRA redirects the path and pushes
      // nothing.
      o.code.insert(kRelative);
      o.xrefs[kRelative] = Entry(5, kS);
      break;
    case Kind::Cond:
      o.code.insert({next, kRelative});
      o.xrefs[kRelative] = Entry(5, kS);
      break;
    case Kind::DirRead: o.code.insert(next); o.xrefs[kDirect] = Entry(8, kS); break;
    case Kind::DirWrite: o.code.insert(next); o.xrefs[kDirect] = Entry(9, kS); break;
    case Kind::DirRmw:
      o.code.insert(next);
      o.xrefs[kDirect] = Entry(8, kS) + Entry(9, kS);
      break;
    case Kind::ExtRead: o.code.insert(next); o.xrefs[kExtended] = Entry(8, kS); break;
    case Kind::ExtWrite: o.code.insert(next); o.xrefs[kExtended] = Entry(9, kS); break;
    case Kind::JmpDir: o.code.insert(kDirect); o.xrefs[kDirect] = Entry(3, kS); break;
    case Kind::JmpExt: o.code.insert(kExtended); o.xrefs[kExtended] = Entry(3, kS); break;
    case Kind::JsrDir:
      o.code.insert({next, kDirect});
      o.xrefs[kDirect] = Entry(2, kS);
      break;
    case Kind::JsrExt:
      o.code.insert({next, kExtended});
      o.xrefs[kExtended] = Entry(2, kS);
      break;
    case Kind::Bsr:
      o.code.insert({next, kRelative});
      o.xrefs[kRelative] = Entry(4, kS);
      break;
    case Kind::IxRead:
      o.code.insert(next);
      o.warnings.push_back("ELesender Zugriff auf Adresse " + offset);
      break;
    case Kind::IxWrite:
      o.code.insert(next);
      o.warnings.push_back("ESchreibender Zugriff auf Adresse " + offset);
      break;
    case Kind::IxRmw:
      o.code.insert(next);
      // The read comes first because the tracer stores its warning before that of the write, and
      // the lists are compared in order.
      o.warnings.push_back("ELesender Zugriff auf Adresse " + offset);
      o.warnings.push_back("ESchreibender Zugriff auf Adresse " + offset);
      break;
    case Kind::IxJmp:
      // With the target unknown, the tracer passes over an indexed jump and continues behind it.
      o.code.insert(next);
      o.warnings.push_back("DSprung an Adresse " + offset);
      break;
    case Kind::IxJsr:
      o.code.insert(next);
      o.warnings.push_back("DSprung zur Subroutine an Adresse " + offset);
      break;
  }
  return o;
}

TEST(TraceCode, EveryOpcodeHasTheLengthFlowMarksAndReferencesOfTheOpcodeMap) {
  for (int opcode = 0; opcode < 256; ++opcode) {
    SCOPED_TRACE("opcode $" + Hex(opcode, 2));
    const Expectation e = Expected(opcode);
    AnalysisFixture fixture;
    MirvaState& state = fixture.state();
    fixture.Put(kS, {opcode, kB1, kB2});
    // Must follow the Put above, which writes three bytes whatever the length. For a one-byte
    // opcode the RTS replaces kB1 at $0401; in the reverse order the trace would run on into $05.
    fixture.Put(kS + e.length, {0x81});
    for (int target : {kDirect, kExtended, kRelative, kBitRelative}) fixture.Put(target, {0x81});

    PushAddress(state, kS, Recording{});
    TraceCode(state, TraceOptions{});

    const Outcome o = ExpectedOutcome(opcode, e);
    EXPECT_EQ(fixture.Warnings(), o.warnings);
    for (std::size_t a = 0; a < state.attributes.size(); ++a) {
      const int address = static_cast<int>(a);
      const auto xref = o.xrefs.find(address);
      const analysis_test::References entries =
          xref == o.xrefs.end() ? analysis_test::References{} : xref->second;
      std::uint16_t attributes = o.code.count(address) ? CODE : 0;
      for (const CrossReference& entry : entries) {
        // The attribute bit is derived from the reference's kind, so the attribute and reference
        // tables are checked against each other.
        attributes |= static_cast<std::uint16_t>(1u << static_cast<unsigned>(entry.kind));
      }
      ASSERT_EQ(state.xrefs[a], entries) << "references of $" << Hex(address, 4);
      ASSERT_EQ(state.attributes[a], attributes) << "attributes of $" << Hex(address, 4);
      const BitUse expectedBits =
          address == kDirect ? BitUse{static_cast<std::uint8_t>(o.bitRead),
                                      static_cast<std::uint8_t>(o.bitWritten)}
                             : BitUse{};
      ASSERT_EQ(state.bitUse[a].read, expectedBits.read) << "bits read at $" << Hex(address, 4);
      ASSERT_EQ(state.bitUse[a].written, expectedBits.written)
          << "bits written at $" << Hex(address, 4);
    }
    // The RTS instructions are traced in the same run, so these equalities also need RTS to use
    // neither A nor X.
    EXPECT_EQ(state.registers.readsA, (e.registers & map::kReadA) != 0);
    EXPECT_EQ(state.registers.writesA, (e.registers & map::kWriteA) != 0);
    EXPECT_EQ(state.registers.readsX, (e.registers & map::kReadX) != 0);
    EXPECT_EQ(state.registers.writesX, (e.registers & map::kWriteX) != 0);
    EXPECT_EQ(state.addressTop, -1);
  }
}

// Runs the tracer from random start addresses over random images with random
// excluded and data areas; in the sanitizer build any access outside a table
// fails the test.
TEST(TraceCode, RandomImagesStayInsideTheTables) {
  constexpr int kMaxAddr = 0x7fff;
  // The fixed seed makes a failing run repeatable with the same standard library.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<int> anyAddress(0, kMaxAddr);
  for (int image = 0; image < 16; ++image) {
    AnalysisFixture fixture(kMaxAddr);
    MirvaState& state = fixture.state();
    for (auto& byte : state.image.bytes) byte = static_cast<std::uint8_t>(anyByte(random));
    // This byte lies just past the address space, yet an instruction at kMaxAddr reads it as its
    // first operand byte.
    state.image.bytes[kMaxAddr + 1] = 0;
    for (int area = 0; area < 8; ++area) {
      const int from = anyAddress(random);
      const std::uint16_t bits = area % 2 ? EXCLUDE : BYTETABLE;
      // Areas are cut off at the end of the space: from $7ff0 only 16 addresses are marked.
      for (int a = from; a <= kMaxAddr && a < from + 64; ++a) SetBits(state, a, bits);
    }
    for (int round = 0; round < 50; ++round) {
      // An aborted trace can leave entries behind, so both stacks restart empty. The tables keep
      // their marks, which lets later rounds run into code already traced.
      state.addressTop = -1;
      state.warningTop = -1;
      // The third start cycles through $7fff, $7ffe and $7ffd, where operands can reach past the
      // last address.
      const int starts[] = {anyAddress(random), anyAddress(random), kMaxAddr - round % 3};
      for (int start : starts) PushAddress(state, start, Recording{});
      // An abort is an accepted outcome here; the tables must still agree after it.
      try {
        TraceCode(state, TraceOptions{});
      } catch (const AnalysisAbort&) {
      }
    }
    // Every reference stands where its kind's attribute bit is set.
    for (std::size_t a = 0; a < state.xrefs.size(); ++a) {
      for (const CrossReference& reference : state.xrefs[a]) {
        ASSERT_LE(reference.bit, 7);
        ASSERT_NE(state.attributes[a] & (1u << static_cast<unsigned>(reference.kind)), 0u);
      }
    }
  }
}

}  // namespace
}  // namespace mirva
