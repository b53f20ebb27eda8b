// The address-definition commands of the configuration: areas, start
// addresses, jump and interrupt tables, and names.
#pragma once

#include "mirva/analysis/attributes.h"
#include "mirva/config/config_reader.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mirva {

// What a marking command writes on every address of its area.
struct AreaKind {
  std::uint16_t bits;
  bool evenCount;   // a word area: an odd byte count is an error
  bool tableStart;  // TABLESTART on the first address
};

inline constexpr AreaKind kExcludeArea{EXCLUDE, false, false};
inline constexpr AreaKind kCodeArea{CODE, false, true};
inline constexpr AreaKind kStringArea{STRING, false, true};
inline constexpr AreaKind kBytesArea{STRING | BYTETABLE, false, true};
inline constexpr AreaKind kWordsArea{STRING | WORDTABLE, true, true};
inline constexpr AreaKind kByteTableArea{BYTETABLE, false, true};
inline constexpr AreaKind kWordTableArea{WORDTABLE, true, true};

// Every attribute bit except EXCLUDE: an address with one of them is defined.
inline constexpr std::uint16_t kConflictMask = kAllButExcludeMask;

enum class EntryVariant { Jump, Call, TableJump, TableCall };
enum class NameMode { Always, IfEmpty };

// Every address of from..to must lie in 0..MaxAddr, else kOutsideSpace.
void CheckAddresses(const ConfigReader& reader, std::string_view displayName, int from, int to);

// Exclude, Code, String, Bytes, Words, ByteTable, WordTable. An empty range
// (from > to) marks nothing.
void MarkArea(ConfigReader& reader, std::string_view displayName, const AreaKind& kind, int from,
              int to);

// JmpTable (TableJump) and JsrTable (TableCall).
void DefineJumpTable(ConfigReader& reader, std::string_view displayName, EntryVariant variant,
                     int from, int to);
void DefineInterruptTable(ConfigReader& reader, int from, int to);

// A start address: pushed, or a warning when it is excluded; marked either way.
void DefineEntryPoint(MirvaState& state, EntryVariant variant, int target, int from);

void SetName(MirvaState& state, int address, std::string_view text, NameMode mode);

// The attribute bits of a word as a German list of phrases ("NICHTS" for none).
std::string DescribeAttributes(std::uint16_t word);

}  // namespace mirva
