// A small MIRVA state for the section writers: a virtual console, tables for
// $0000..$1fff, an image loaded at $0100, and the listing written to a file
// in a scratch directory.
#pragma once

#include "common/console/console.h"
#include "common/host/files.h"
#include "common/host/program_end.h"
#include "mirva/analysis/analysis_test_fixture.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/listing.h"
#include "mirva/listing/listing_state.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace mirva::testing_sections {

inline const std::string kDashes = "; " + std::string(75, '-');

// The expected file: every line ended by CR LF.
inline std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class SectionTest : public ::testing::Test {
 protected:
  static constexpr int kMaxAddr = 0x1fff;
  static constexpr int kOrg = 0x0100;
  static constexpr int kFileLength = 0x0400;  // loaded range $0100..$04ff

  SectionTest() : console_(common::VirtualConsole::Create()), state_(*console_) {
    state_.settings.maxAddr = kMaxAddr;
    state_.settings.org = kOrg;
    state_.image.start = kOrg;
    state_.settings.readWrite = Flag::Off();
    state_.configName = "TEST.CFG";
    CreateTables(state_, kMaxAddr);
    state_.image.bytes.assign(kMaxAddr + 2, 0);
    state_.image.fileLength = kFileLength;
    Restart();
  }

  // A fresh output file, as after the header, whose last line is empty.
  void Restart() {
    listing_.reset();
    file_.reset();
    file_ = std::make_unique<common::TextFileWriter>("OUT.TXT");
    listing_ = std::make_unique<Listing>(state_, *file_, OptionsAsSet(state_.settings));
    listing_->lastLineBlank = true;
  }

  Listing& listing() { return *listing_; }

  void Bytes(int address, std::initializer_list<int> bytes) {
    for (int b : bytes) state_.image.bytes[address++] = static_cast<std::uint8_t>(b);
  }

  void Attributes(int first, int last, std::uint16_t attributes) {
    for (int a = first; a <= last; ++a) state_.savedAttributes[a] = attributes;
  }

  // A cross reference by its kind byte: the kind in the low four bits, the
  // bit number above them.
  void Reference(int address, int kindByte, int from) {
    analysis_test::AddReferences(state_, address, analysis_test::Entry(kindByte, from));
  }
  void Reference(int address, RefKind kind, int from) {
    analysis_test::AddReferences(state_, address, analysis_test::Entry(kind, from));
  }

  // The listing step ends the program with the internal error "VW-6".
  void ExpectVw6(const std::function<void()>& step) {
    try {
      step();
      ADD_FAILURE() << "no internal error";
    } catch (const common::ProgramEnd& end) {
      EXPECT_EQ(end.exitCode, 255);
    }
    EXPECT_NE(console_->Transcript().find("INTERNAL ERROR VW-6\n"), std::string::npos)
        << console_->Transcript();
  }

  // The whole file written so far.
  std::string Output() {
    file_->Close();
    listing_.reset();
    file_.reset();
    return testing_support::ReadFile(scratch_.path() / "OUT.TXT");
  }

  testing_support::ScratchDirectory scratch_;
  std::unique_ptr<common::VirtualConsole> console_;
  MirvaState state_;
  std::unique_ptr<common::TextFileWriter> file_;
  std::unique_ptr<Listing> listing_;
};

}  // namespace mirva::testing_sections
