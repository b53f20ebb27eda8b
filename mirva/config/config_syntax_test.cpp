// Line splitting, number forms and value readers of the configuration.
#include "mirva/config/config_syntax.h"

#include "mirva/analysis/settings.h"
#include "mirva/config/config_values.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mirva {
namespace {

// Checks line splitting, number forms and the value readers, mostly with tables of input and
// expected result. The first tables go straight to SplitConfigLine and ParseNumber; the later
// tests hand ready-made value lists to the readers, so a mistake in splitting cannot disturb them.
// Rejected input is expected as an empty optional, and for ranges with a failure kind beside it.
struct SplitCase {
  std::string line;
  std::string keyword;
  std::vector<std::string> values;
};

// The cases pin down where a character changes meaning: "=" separates before the first value but
// is text after it, a comma straight after the keyword yields an empty first value, and ";" inside
// quotes starts no comment. The line of escaped bytes shows that lower-casing also covers CP437
// letters, as 0x8E becomes 0x84.
TEST(SplitConfigLine, SeparatesKeywordValuesQuotesAndComments) {
  const std::vector<SplitCase> cases = {
      {"org=$100", "org", {"$100"}},
      {"ORG $100", "org", {"$100"}},
      {"Org = = $100", "org", {"$100"}},
      {"Org    =$100", "org", {"$100"}},
      {"   Org = 5", "org", {"5"}},
      {"Org =", "org", {}},
      {"Org = 5,", "org", {"5", ""}},
      {"Org,$100", "org", {"", "$100"}},
      {"Org $100 ; Kommentar", "org", {"$100"}},
      {"Org $100 'Kommentar", "org", {"$100"}},
      {"InputFile = \"A;B.BIN\"", "inputfile", {"A;B.BIN"}},
      {"Name $100, \"a = b, c 'd\"", "name", {"$100", "a = b, c 'd"}},
      {"Name $100,   x = y   ", "name", {"$100", "x = y"}},
      {"Name \"a\"\"b\" c", "name", {"ab c"}},
      {"Exclude = $10 - $20", "exclude", {"$10 - $20"}},
      {"\"text\"", "", {"text"}},
      {"= 5", "", {"5"}},
      {"'anything", "", {}},
      {"; anything", "", {}},
      {"     ", "", {}},
      {"", "", {}},
      {"Org\t$100", "org", {"$100"}},
      {"\tOrg\t=\t$100\t;\tx", "org", {"$100"}},
      {"Name $1,\t\"\ta\tb\t\"\t", "name", {"$1", "\ta\tb\t"}},
      {"Exclude\t$10\t-\t$20", "exclude", {"$10 - $20"}},
      {"\x8E\x99\x9A\x90\xA5\x8F\x80 1", "\x84\x94\x81\x82\xA4\x86\x87", {"1"}},
      {"Org 1,2,3,4,5,6,7,8,9,10,11,12",
       "org",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.line);
    ConfigLine line = SplitConfigLine(c.line);
    EXPECT_EQ(line.keyword, c.keyword);
    EXPECT_EQ(line.values, c.values);
  }
}

// An empty value means the text is no number at all, which differs from forms such as "$" or "-"
// that read as 0.
struct NumberCase {
  std::string text;
  std::optional<float> value;
};

TEST(ParseNumber, ReadsDecimalHexadecimalAndBinaryForms) {
  const std::vector<NumberCase> cases = {
      {"", std::nullopt},
      {"100", 100.0f},
      {"1e2", 100.0f},
      {"2.5e-1", 0.25f},
      {".5", 0.5f},
      {"-5", -5.0f},
      {"+7", 7.0f},
      {"1-2", 1.0f},
      {"1e", 1.0f},
      {"1e+", 1.0f},
      {"-", 0.0f},
      {".", 0.0f},
      {"e5", 0.0f},
      {"--1", 0.0f},
      {"40000", 40000.0f},
      {"$ffff", -1.0f},
      {"$8000", -32768.0f},
      {"$7fff", 32767.0f},
      {"$0ffff", 65535.0f},
      {"$10000", 65536.0f},
      {"$", 0.0f},
      {"&h10", 16.0f},
      {"&hffff", -1.0f},
      {"&h", 0.0f},
      {"%1010", 10.0f},
      {"&b11", 3.0f},
      {"%", 0.0f},
      {"&b", 0.0f},
      {"%1111111111111111", -1.0f},
      {"%01111111111111111", 65535.0f},
      {"12x", std::nullopt},
      {"$g", std::nullopt},
      {"$-1", std::nullopt},
      {"&x1", std::nullopt},
      {"%2", std::nullopt},
      {"0x10", std::nullopt},
      {" 1", std::nullopt},
      {"$FF", std::nullopt},  // the reader lower-cases first
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Exact comparison works because the expected values, 0.25 and 0.5 among them, have exact
    // binary forms.
    EXPECT_EQ(ParseNumber(c.text), c.value);
  }
}

TEST(ParseNumber, ManyDigitsAndHugeExponentsStayOutOfTheIntegerRange) {
  // The 24 digits saturate at 2^40, far above 65535, so the result is not taken as a negative
  // 16-bit value.
  EXPECT_GT(*ParseNumber("$ffffffffffffffffffffffff"), 32767.0f);
  EXPECT_GT(*ParseNumber("1e99"), 32767.0f);
}

struct IntegerCase {
  std::vector<std::string> values;
  std::optional<int> value;
};

// The range test comes before rounding: "-32767.6" is inside and rounds to -32768, while "32767.4"
// is refused although it would round to 32767. An empty list, an empty text and two values are
// refused too.
TEST(ReadInteger, TakesOneValueInSixteenBitsThenRoundsIt) {
  const std::vector<IntegerCase> cases = {
      {{"$FFFF"}, -1},
      {{"32767"}, 32767},
      {{"32767.4"}, std::nullopt},  // tested before rounding
      {{"32768"}, std::nullopt},
      {{"-32768"}, -32768},
      {{"-32767.6"}, -32768},
      {{"-32768.4"}, std::nullopt},
      {{"2.4"}, 2},
      {{"2.6"}, 3},
      {{"-2.6"}, -3},
      {{"1e99"}, std::nullopt},
      {{""}, std::nullopt},
      {{}, std::nullopt},
      {{"1", "2"}, std::nullopt},
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(c.values.empty() ? "(none)" : c.values[0]);
    EXPECT_EQ(ReadInteger(c.values), c.value);
  }
}

TEST(ReadFlagAndListingWord, AcceptTheirWordsInAnyCase) {
  for (const char* on : {"1", "ja", "YES", "An", "on"}) {
    EXPECT_EQ(ReadFlag({on}), Flag::SwitchedOn()) << on;
  }
  for (const char* off : {"0", "Nein", "no", "AUS", "off"}) {
    EXPECT_EQ(ReadFlag({off}), Flag::Off()) << off;
  }
  // Exactly one value is wanted: a repeated "on" fails just like an unknown word.
  for (const ValueList& wrong : std::vector<ValueList>{{"true"}, {}, {"on", "on"}, {""}}) {
    EXPECT_EQ(ReadFlag(wrong), std::nullopt);
  }
  EXPECT_EQ(ReadListingWord({"NORMAL"}), ListingKind::Normal);
  EXPECT_EQ(ReadListingWord({"Asm"}), ListingKind::Asm);
  EXPECT_EQ(ReadListingWord({"asm", "x"}), std::nullopt);
  EXPECT_EQ(ReadListingWord({"fancy"}), std::nullopt);
}

TEST(ReadRange, SplitsAtTheFirstMinusSign) {
  RangeResult plain = ReadRange({"$10 - $20"});
  // Stops the test here on failure, since the next lines dereference the range.
  ASSERT_TRUE(plain.range);
  EXPECT_EQ(plain.range->from, 0x10);
  EXPECT_EQ(plain.range->to, 0x20);
  EXPECT_EQ(plain.range->name, std::nullopt);

  // Equal ends form a valid range, and a name given as empty text is kept apart from a missing
  // one.
  RangeResult named = ReadRange({"5-5", ""});
  ASSERT_TRUE(named.range);
  EXPECT_EQ(named.range->name, "");

  RangeResult reversed = ReadRange({"$20-$10"});
  EXPECT_FALSE(reversed.range);
  // Both ends are readable here, so the failure is Reversed rather than Syntax.
  EXPECT_EQ(reversed.failure, RangeFailure::Reversed);

  // "-1-5" fails because the first minus sign leaves nothing before it, and "1-40000" because its
  // end does not fit in 16 bits.
  for (const ValueList& wrong : std::vector<ValueList>{
           {"$10"}, {"-1-5"}, {"1-x"}, {"-"}, {}, {"1-2", "a", "b"}, {"1-40000"}}) {
    RangeResult result = ReadRange(wrong);
    EXPECT_FALSE(result.range);
    EXPECT_EQ(result.failure, RangeFailure::Syntax);
  }
}

TEST(ReadAddress, TakesANumberAndAnOptionalOrRequiredName) {
  EXPECT_EQ(ReadAddress({"$100"})->address, 0x100);
  EXPECT_EQ(ReadAddress({"$100", "x"})->name, "x");
  EXPECT_FALSE(ReadAddress({"$100", "x", "y"}));
  EXPECT_FALSE(ReadAddress({"x"}));
  // The same single value that ReadAddress accepts is refused here, because this reader requires
  // the name.
  EXPECT_FALSE(ReadAddressAndName({"$100"}));
  EXPECT_FALSE(ReadAddressAndName({"$100", "a", "b"}));
  // Addresses are signed, so -1 comes back as it was written.
  EXPECT_EQ(ReadAddressAndName({"-1", "a"})->address, -1);
}

}  // namespace
}  // namespace mirva
