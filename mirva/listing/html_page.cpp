// The listing as a hyperlinked page. The page is made from the lines as the
// listing file holds them, so that it shows exactly what the file says. A
// line's record gives the address it begins and the addresses its operands
// name; the words of a jump table, the items of the reference and read/write
// lists and the addresses of the error list are read from the line's text.
#include "mirva/listing/html_page.h"

#include "common/host/cp437.h"
#include "common/host/paths.h"
#include "common/host/text.h"
#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/mirva_state.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirva {
namespace {

// The look of the page: the listing in one block, the line a link led to
// marked, room below the last line so that every line can reach the top.
constexpr std::string_view kStyle =
    "body{margin:0 1em;font:14px/1.3 monospace;color:#000;background:#fff}"
    "h1{font-size:16px}"
    "table{border-collapse:collapse;margin-bottom:2em}"
    "th,td{text-align:left;padding:0 1.5em 0 0;vertical-align:top}"
    "pre{font:inherit;margin:0 0 100vh 0}"
    "a{color:#0645ad;text-decoration:none}a:hover{text-decoration:underline}"
    ":target{background:#ffe88a}";

std::optional<int> HexNumber(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  int value = 0;
  for (char ch : digits) {
    const std::optional<int> digit = common::HexDigitValue(ch);
    if (!digit) return std::nullopt;
    value = value * 16 + *digit;
  }
  return value;
}

bool IsHexDigit(char ch) { return common::HexDigitValue(ch).has_value(); }

bool IsNameCharacter(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
         ch == '_';
}

// An address a line names: where it stands in the line and its value.
struct Mention {
  std::size_t start;
  std::size_t end;
  int address;
};

// The "$" numbers of a piece of text; a "#" before one makes it a value.
// Only numbers of minDigits to 4 digits are addresses.
void FindDollarNumbers(std::string_view line, std::size_t from, std::size_t to,
                       std::size_t minDigits, std::vector<Mention>& found) {
  for (std::size_t at = from; at < to; ++at) {
    if (line[at] != '$' || (at > 0 && line[at - 1] == '#')) continue;
    std::size_t end = at + 1;
    while (end < to && IsHexDigit(line[end])) ++end;
    const std::size_t digits = end - at - 1;
    if (digits >= minDigits && digits <= 4 && (end == to || !IsNameCharacter(line[end]))) {
      found.push_back(Mention{at, end, *HexNumber(line.substr(at + 1, digits))});
    }
    at = end - 1;
  }
}

class PageWriter {
 public:
  PageWriter(const MirvaState& state, const ListingCopy& copy) : state_(state), copy_(copy) {
    if (!state.settings.symbols.IsOn()) return;
    for (const auto& [address, ident] : state.annotations.symbols.ByAddress()) {
      symbolAddresses_.emplace(ident, address);
    }
  }

  std::string Text() {
    FindAnchors();
    std::string page;
    page.reserve(TextSize() * 3 / 2);
    Head(page);
    Contents(page);
    // The line end after <pre> is not part of the text; every listing line
    // then ends with one.
    page += "<pre>\n";
    const auto& lines = copy_.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Line(page, i, lines[i]);
      page += '\n';
    }
    page += "</pre>\n</body>\n</html>\n";
    return page;
  }

 private:
  std::size_t TextSize() const {
    std::size_t size = 0;
    for (const auto& line : copy_.Lines()) size += line.text.size() + 1;
    return size;
  }

  void FindAnchors() {
    const auto& lines = copy_.Lines();
    begins_.assign(lines.size(), -1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int address = lines[i].address;
      if (address == kNoAddress) continue;
      if (headEnd_ == kNone) headEnd_ = i;
      // The first line of an address carries its anchor, or the label line
      // of its symbol above it: the symbol is defined there.
      if (anchors_.empty() || address > anchors_.back()) {
        anchors_.push_back(address);
        begins_[IsSymbolLabel(i, address) ? i - 1 : i] = address;
      }
    }
    // The head of the listing, with the error list, ends where its first
    // section or its first line of an address begins.
    const auto& sections = copy_.Sections();
    if (!sections.empty()) headEnd_ = std::min(headEnd_, sections.front().line);
  }

  bool IsSymbolLabel(std::size_t index, int address) const {
    if (index == 0 || !state_.settings.symbols.IsOn()) return false;
    const CopiedLine& above = copy_.Lines()[index - 1];
    const std::string* symbol = state_.annotations.symbols.At(address);
    return !above.record && symbol != nullptr && common::TrimBlanks(above.text) == *symbol + ":";
  }

  // The anchor a link to the address goes to: the line that begins it, or
  // else the line whose data holds it.
  std::optional<int> Target(int address) const {
    if (address < 0 || address > state_.settings.maxAddr) return std::nullopt;
    const auto after = std::upper_bound(anchors_.begin(), anchors_.end(), address);
    if (after == anchors_.begin()) return std::nullopt;
    return *(after - 1);
  }

  static std::string Anchor(int address) { return "a" + common::HexDigits(address, 4); }

  void Head(std::string& page) const {
    const std::string title =
        HtmlText("Listing of " + common::FileNamePart(state_.settings.inputFile));
    page += "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    page += title;
    page += "</title>\n<style>";
    page += kStyle;
    page += "</style>\n</head>\n<body>\n<h1>";
    page += title;
    page += "</h1>\n";
  }

  void Contents(std::string& page) const {
    page += "<table class=\"contents\">\n<tr><th>Adresse</th><th>Art</th><th>Name</th></tr>\n";
    for (const SectionStart& section : copy_.Sections()) {
      const std::string address = "$" + common::HexDigits(section.address, 4);
      page += "<tr><td>";
      if (const auto target = Target(section.address)) {
        page += "<a href=\"#" + Anchor(*target) + "\">" + address + "</a>";
      } else {
        page += address;
      }
      page += "</td><td>" + HtmlText(KindWithoutAddress(section.kind)) + "</td><td>" +
              HtmlText(SectionName(state_, section.address)) + "</td></tr>\n";
    }
    page += "</table>\n";
  }

  // The words of a table: a symbol links to where it is defined; an address
  // links where a jump or vector table names the target there, the words of
  // other tables being data.
  void FindTableEntries(std::string_view line, std::size_t from, std::vector<Mention>& found) {
    const std::size_t end = std::min(line.size(), line.find(';', from));
    for (std::size_t start = from; start < end;) {
      std::size_t stop = std::min(end, line.find(',', start));
      const std::size_t itemEnd = std::min(stop, line.find(' ', start));
      const std::string_view item = line.substr(start, itemEnd - start);
      const int entry = nextEntry_;
      nextEntry_ += 2;
      if (const std::optional<int> symbol = SymbolAddress(item)) {
        found.push_back(Mention{start, itemEnd, *symbol});
      } else if (item.size() > 1 && item.front() == '$' && entry >= 0) {
        const std::optional<int> word = HexNumber(item.substr(1));
        if (word && *word <= state_.settings.maxAddr && NamesTarget(*word, entry)) {
          found.push_back(Mention{start, itemEnd, *word});
        }
      }
      start = stop + 1;
    }
  }

  bool NamesTarget(int target, int entry) const {
    for (const CrossReference& ref : state_.xrefs[static_cast<std::size_t>(target)]) {
      if ((ref.kind == RefKind::TableCall || ref.kind == RefKind::TableJump) && ref.from == entry) {
        return true;
      }
    }
    return false;
  }

  // The address of a user's symbol; nothing when the symbols are off or it
  // is none.
  std::optional<int> SymbolAddress(std::string_view ident) const {
    if (!state_.settings.symbols.IsOn() || ident.empty()) return std::nullopt;
    const auto found = symbolAddresses_.find(ident);
    if (found == symbolAddresses_.end()) return std::nullopt;
    return found->second;
  }

  std::vector<Mention> Mentions(std::size_t index, const CopiedLine& line) {
    std::vector<Mention> found;
    const std::string_view text = line.text;
    if (!line.record) {
      if (text.empty() || text.front() != ';') return found;
      // Above the listing proper stands the error list, whose addresses have
      // four digits (an illegal opcode there has two).
      FindDollarNumbers(text, 1, text.size(), index < headEnd_ ? 4 : 1, found);
      return found;
    }
    if (line.address != kNoAddress) nextEntry_ = line.address;
    const std::size_t column = line.textColumn;
    if (column < text.size() && text.substr(column).starts_with("dw ")) {
      FindTableEntries(text, column + 3, found);
      return found;
    }
    nextEntry_ = -1;
    for (const NamedAddress& operand : line.operands) {
      if (operand.at + operand.length > text.size()) continue;
      found.push_back(Mention{operand.at, operand.at + operand.length,
                              static_cast<int>(operand.address)});
    }
    return found;
  }

  void Line(std::string& page, std::size_t index, const CopiedLine& copied) {
    const std::string_view line = copied.text;
    const int begins = begins_[index];
    if (begins >= 0) page += "<span id=\"" + Anchor(begins) + "\">";
    std::size_t written = 0;
    for (const Mention& mention : Mentions(index, copied)) {
      const std::optional<int> target = Target(mention.address);
      if (!target || mention.start < written) continue;
      page += HtmlText(line.substr(written, mention.start - written));
      page += "<a href=\"#" + Anchor(*target) + "\">";
      page += HtmlText(line.substr(mention.start, mention.end - mention.start));
      page += "</a>";
      written = mention.end;
    }
    page += HtmlText(line.substr(written));
    if (begins >= 0) page += "</span>";
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  const MirvaState& state_;
  const ListingCopy& copy_;
  std::map<std::string, int, std::less<>> symbolAddresses_;  // the user's symbols by identifier
  std::vector<int> begins_;   // per line: the address whose anchor it carries, or -1
  std::vector<int> anchors_;  // the addresses that lines begin, ascending
  std::size_t headEnd_ = kNone;  // the index of the first line after the head
  int nextEntry_ = -1;  // the address of the next word of a table being listed
};

}  // namespace

std::string HtmlText(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char ch : common::Cp437ToUtf8(cp437)) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += ch;
    }
  }
  return out;
}

std::string HtmlPageText(const MirvaState& state, const ListingCopy& copy) {
  return PageWriter(state, copy).Text();
}

}  // namespace mirva
