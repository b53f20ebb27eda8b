// The sixteen bits of an address's attribute word: one table of their masks,
// names and the phrases that describe them, and the masks made of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mirva {

inline constexpr std::uint16_t CODE = 0x0001;
inline constexpr std::uint16_t EXCLUDE = 0x0002;
inline constexpr std::uint16_t JSRPROC = 0x0004;
inline constexpr std::uint16_t JMPTARGET = 0x0008;
inline constexpr std::uint16_t BSRPROC = 0x0010;
inline constexpr std::uint16_t BRXTARGET = 0x0020;
inline constexpr std::uint16_t JSRTBPROC = 0x0040;
inline constexpr std::uint16_t JMPTBTARGET = 0x0080;
inline constexpr std::uint16_t READBYTE = 0x0100;
inline constexpr std::uint16_t WRITEBYTE = 0x0200;
inline constexpr std::uint16_t READBIT = 0x0400;
inline constexpr std::uint16_t WRITEBIT = 0x0800;
inline constexpr std::uint16_t BYTETABLE = 0x1000;
inline constexpr std::uint16_t WORDTABLE = 0x2000;
inline constexpr std::uint16_t STRING = 0x4000;
inline constexpr std::uint16_t TABLESTART = 0x8000;

struct AttributeBit {
  std::uint16_t mask;
  std::string_view name;    // in the status display and the debug listing
  std::string_view phrase;  // in the message about an address defined already
};

// One row per bit, at the index of its bit number.
inline constexpr std::array<AttributeBit, 16> kAttributeBits{{
    {CODE, "CODE", "ein CODE-Byte"},
    {EXCLUDE, "EXCLUDE", "EXCLUDE-Bereich"},
    {JSRPROC, "JSRPROC", "eine Subroutine (JSR)"},
    {JMPTARGET, "JMPTARGET", "ein Sprungziel (JMP)"},
    {BSRPROC, "BSRPROC", "eine Subroutine (BSR)"},
    {BRXTARGET, "BRXTARGET", "ein Sprungziel (BXX)"},
    {JSRTBPROC, "JSRTBPROC", "eine durch eine Strungtabelle definierte Subroutine (siehe JsrTable)"},
    {JMPTBTARGET, "JMPTBTARGET",
     "ein durch eine Sprungtabelle definiertes Sprungziel (siehe JmpTable)"},
    {READBYTE, "READBYTE", "ein Datenbyte (READ)"},
    {WRITEBYTE, "WRITEBYTE", "ein Datenbyte (WRITE)"},
    {READBIT, "READBIT", "ein Datenbit (READ)"},
    {WRITEBIT, "WRITEBIT", "ein Datenbit (WRITE)"},
    {BYTETABLE, "BYTETABLE", "eine Bytetabelle"},
    {WORDTABLE, "WORDTABLE", "eine Wordtabelle"},
    {STRING, "STRING", "ein String"},
    {TABLESTART, "TABLESTART", "ein Tabellen-Startmarker"},
}};

constexpr bool BitsInTheirOrder() {
  for (std::size_t bit = 0; bit < kAttributeBits.size(); ++bit) {
    if (kAttributeBits[bit].mask != (1u << bit)) return false;
  }
  return true;
}
static_assert(BitsInTheirOrder(), "one row per attribute bit, at its bit number");

// The bit of bit number `bit` (0..15).
constexpr const AttributeBit& AttributeBitAt(std::size_t bit) { return kAttributeBits[bit]; }

constexpr std::uint16_t ComplementMask(std::uint16_t mask) {
  return static_cast<std::uint16_t>(~mask);
}

inline constexpr std::uint16_t kCallKindMask = JSRPROC | BSRPROC | JSRTBPROC;
inline constexpr std::uint16_t kJumpKindMask = JMPTARGET | BRXTARGET | JMPTBTARGET;
// The marks of a flow target: a call or a jump of any kind.
inline constexpr std::uint16_t kTargetMask = kCallKindMask | kJumpKindMask;
inline constexpr std::uint16_t kByteAccessMask = READBYTE | WRITEBYTE;
inline constexpr std::uint16_t kBitAccessMask = READBIT | WRITEBIT;
// The data the analysis found and the configuration defined, without the
// table start marker.
inline constexpr std::uint16_t kDataMask =
    kByteAccessMask | kBitAccessMask | BYTETABLE | WORDTABLE | STRING;
inline constexpr std::uint16_t kDataAreaMask = kDataMask | TABLESTART;
inline constexpr std::uint16_t kConfigurationMask =
    EXCLUDE | BYTETABLE | WORDTABLE | STRING | TABLESTART;
// The bits that a cross reference sets, so that an operand or a table entry
// names the address.
inline constexpr std::uint16_t kReferenceMask = kTargetMask | kByteAccessMask | kBitAccessMask;
// Every bit but EXCLUDE: what an address is apart from lying in the
// excluded area.
inline constexpr std::uint16_t kAllButExcludeMask = ComplementMask(EXCLUDE);

static_assert(kCallKindMask == 0x0054 && kJumpKindMask == 0x00A8 && kTargetMask == 0x00FC);
static_assert(kDataMask == 0x7F00 && kDataAreaMask == 0xFF00);
static_assert(kConfigurationMask == 0xF002 && kReferenceMask == 0x0FFC);
static_assert(kAllButExcludeMask == 0xFFFD);

}  // namespace mirva
