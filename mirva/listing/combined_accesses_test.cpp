// The read/write sections combined along the call graph against a plain
// trace from each entry alone, on random programs.
#include "mirva/listing/combined_accesses.h"

#include "common/host/program_end.h"
#include "common/instruction/instruction_set.h"
#include "mirva/analysis/attributes.h"
#include "mirva/listing/listing_test_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace mirva {
namespace {

using testing::ListingFixture;

constexpr int kMaxAddr = 0x7ff;
constexpr int kCodeStart = 0x100;

// A random program: routines back to back from $0100, each of random
// instructions of every addressing mode, with branches near it, calls and
// jumps to the start of any routine (recursion among them) and, in a messy
// program, now and then a stray byte, an operand of a call or jump that
// lands anywhere in the code, or a routine without its end.
struct RandomProgram {
  std::vector<std::uint8_t> image;
  std::vector<int> entries;
};

RandomProgram MakeProgram(std::mt19937& random, int routines, bool messy) {
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  std::vector<std::vector<std::uint8_t>> bodies(static_cast<std::size_t>(routines));
  for (auto& body : bodies) body.resize(static_cast<std::size_t>(pick(4, 40)));
  RandomProgram program;
  int address = kCodeStart;
  for (const auto& body : bodies) {
    program.entries.push_back(address);
    address += static_cast<int>(body.size());
  }
  program.image.assign(static_cast<std::size_t>(kMaxAddr) + 1, 0x9d);
  for (std::size_t r = 0; r < bodies.size(); ++r) {
    const int start = program.entries[r];
    const int end = start + static_cast<int>(bodies[r].size());
    int at = start;
    std::vector<int> starts;
    while (at < end) {
      starts.push_back(at);
      int op = pick(0, 255);
      if (!messy && common::FactsOf(op).flow == common::Flow::Illegal) op = 0x9d;
      const common::InstructionFacts& facts = common::FactsOf(op);
      // The last instruction returns or jumps, unless a messy routine runs on.
      if (at + facts.length >= end) {
        const bool runsOn = messy && pick(0, 9) == 0;
        if (!runsOn) op = pick(0, 3) == 0 ? 0xcc : 0x81;
      }
      const common::InstructionFacts& chosen = common::FactsOf(op);
      if (at + chosen.length > kMaxAddr) break;
      const auto put = [&](int offset, int value) {
        program.image[static_cast<std::size_t>(at + offset)] = static_cast<std::uint8_t>(value);
      };
      put(0, op);
      int target = program.entries[static_cast<std::size_t>(pick(0, routines - 1))];
      if (messy && pick(0, 7) == 0) target = pick(kCodeStart, address);
      const int data = pick(0, 9) < 8 ? pick(0x80, 0xff) : pick(0, 0xff);
      // A tidy branch goes back to an instruction of the routine or on to
      // the next one; a messy one anywhere near.
      const int length = chosen.length;
      const int back = starts[static_cast<std::size_t>(pick(0, static_cast<int>(starts.size()) - 1))];
      const int displacement =
          messy ? pick(-12, 12) : (pick(0, 1) == 0 ? 0 : back - (at + length));
      switch (chosen.mode) {
        case common::Mode::Extended:
        case common::Mode::Indexed16:
          if (chosen.flow == common::Flow::Jsr || chosen.flow == common::Flow::Jump) {
            put(1, target >> 8);
            put(2, target & 0xff);
          } else {
            const int extended =
                messy && pick(0, 3) == 0 ? pick(0, 0xffff) : pick(0x80, kMaxAddr);
            put(1, extended >> 8);
            put(2, extended & 0xff);
          }
          break;
        case common::Mode::Relative:
          put(1, (pick(0, 3) == 0 && chosen.flow == common::Flow::Bsr)
                     ? (target - (at + 2)) & 0xff
                     : displacement & 0xff);
          break;
        case common::Mode::BitRelative:
          put(1, data);
          put(2, displacement & 0xff);
          break;
        default:
          for (int i = 1; i < chosen.length; ++i) put(i, data);
          break;
      }
      at += chosen.length;
      if (messy && pick(0, 30) == 0) put(0, pick(0, 255)), ++at;
    }
  }
  return program;
}

// The combined accesses of every entry, each checked against a plain trace
// from the entry alone; answers how many entries the combination gave.
int CheckEntries(ListingFixture& f, const std::vector<int>& entries) {
  Retracer retracer(f.state);
  CombinedAccesses combination;
  int combined = 0;
  for (const int entry : entries) {
    ReachedAccesses copy;
    if (!combination.Of(retracer, entry, copy)) continue;
    ++combined;
    TraceFromEntry(retracer, entry);
    ReachedAccesses plain;
    AccessesOfTrace(retracer, plain);
    EXPECT_EQ(copy.marks.size(), plain.marks.size()) << "entry " << entry;
    for (std::size_t i = 0; i < std::min(copy.marks.size(), plain.marks.size()); ++i) {
      EXPECT_EQ(copy.marks[i].address, plain.marks[i].address) << "entry " << entry;
      EXPECT_EQ(copy.marks[i].bits, plain.marks[i].bits) << "entry " << entry;
      EXPECT_EQ(copy.marks[i].use.read, plain.marks[i].use.read) << "entry " << entry;
      EXPECT_EQ(copy.marks[i].use.written, plain.marks[i].use.written) << "entry " << entry;
    }
    EXPECT_EQ(copy.registers.readsA, plain.registers.readsA) << "entry " << entry;
    EXPECT_EQ(copy.registers.writesA, plain.registers.writesA) << "entry " << entry;
    EXPECT_EQ(copy.registers.readsX, plain.registers.readsX) << "entry " << entry;
    EXPECT_EQ(copy.registers.writesX, plain.registers.writesX) << "entry " << entry;
  }
  return combined;
}

ListingFixture& Prepare(ListingFixture& f, const std::vector<std::uint8_t>& image,
                        std::mt19937& random) {
  f.state.settings.rangeAbort = Flag::Off();
  f.Load(0, image);
  // An excluded range and a table, which the traces keep.
  const int excluded = std::uniform_int_distribution<int>(kCodeStart, kMaxAddr - 16)(random);
  for (int a = excluded; a < excluded + 8; ++a) f.state.attributes[a] = EXCLUDE;
  for (int a = 0xc0; a < 0xc8; ++a) f.state.attributes[a] = BYTETABLE;
  // What the analysis left on the live maps.
  for (int a = 0; a <= kMaxAddr; a += 7) f.state.attributes[a] |= CODE | READBYTE;
  return f;
}

TEST(CombinedAccesses, GiveWhatAPlainTraceFromTheEntryGivesOnRandomPrograms) {
  std::mt19937 random(21);
  int entries = 0;
  int combined = 0;
  for (int round = 0; round < 60; ++round) {
    const RandomProgram program = MakeProgram(random, 8 + round % 24, false);
    ListingFixture f(kMaxAddr);
    Prepare(f, program.image, random);
    entries += static_cast<int>(program.entries.size());
    combined += CheckEntries(f, program.entries);
  }
  // Most entries of tidy programs are combined, not traced plainly.
  EXPECT_GT(combined, entries / 2) << combined << " of " << entries;
}

TEST(CombinedAccesses, GiveWhatAPlainTraceGivesOrLeaveTheEntryToItOnMessyPrograms) {
  std::mt19937 random(2121);
  int combined = 0;
  for (int round = 0; round < 120; ++round) {
    const bool randomBytes = round % 4 == 0;
    RandomProgram program = MakeProgram(random, 6 + round % 20, true);
    if (randomBytes) {
      for (auto& byte : program.image) byte = static_cast<std::uint8_t>(random());
      for (int i = 0; i < 20; ++i) {
        program.entries.push_back(std::uniform_int_distribution<int>(0, kMaxAddr)(random));
      }
    }
    ListingFixture f(kMaxAddr);
    Prepare(f, program.image, random);
    std::vector<int> entries;
    for (const int entry : program.entries) {
      if ((f.state.attributes[entry] & EXCLUDE) == 0) entries.push_back(entry);
    }
    try {
      combined += CheckEntries(f, entries);
    } catch (const common::ProgramEnd&) {
      ADD_FAILURE() << "a plain trace of a combined entry ended the run, round " << round;
    }
  }
  EXPECT_GT(combined, 100);
}

}  // namespace
}  // namespace mirva
