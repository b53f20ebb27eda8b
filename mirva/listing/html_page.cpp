// The listing as a hyperlinked page. The page is made from the lines as the
// listing file holds them, so that it shows exactly what the file says; what
// a line names is read from the columns the line writer gives it: the
// address that begins it, the instruction's operand, the items of the
// reference and read/write lists, the entries of a jump table and the
// addresses in the error list.
#include "mirva/listing/html_page.h"

#include "common/host/cp437.h"
#include "common/host/paths.h"
#include "common/host/text.h"
#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirva {
namespace {

constexpr std::size_t kNormalTextColumn = 14;  // after address, label mark and bytes
constexpr std::size_t kAsmTextColumn = 11;     // after the label "l0100:" and blanks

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

// The labels "l0100" and offsets "o0300" that an asm instruction names.
void FindAsmLabels(std::string_view line, std::size_t from, std::size_t to,
                   std::vector<Mention>& found) {
  for (std::size_t at = from; at + 5 <= to; ++at) {
    if ((line[at] != 'l' && line[at] != 'o') || (at > 0 && IsNameCharacter(line[at - 1]))) {
      continue;
    }
    if (at + 5 < to && IsNameCharacter(line[at + 5])) continue;
    if (const auto address = HexNumber(line.substr(at + 1, 4))) {
      found.push_back(Mention{at, at + 5, *address});
    }
  }
}

class PageWriter {
 public:
  PageWriter(const MirvaState& state, const ListingCopy& copy)
      : state_(state), copy_(copy), asm_(state.settings.listing == ListingKind::Asm) {}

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
    for (const auto& line : copy_.Lines()) size += line.size() + 1;
    return size;
  }

  std::size_t TextColumn() const { return asm_ ? kAsmTextColumn : kNormalTextColumn; }

  // The address a line begins: "0100 : ..." or, in asm mode, "l0100: ...".
  std::optional<int> Begins(std::string_view line) const {
    if (asm_) {
      if (line.size() < 6 || line[0] != 'l' || line[5] != ':') return std::nullopt;
      return HexNumber(line.substr(1, 4));
    }
    if (line.size() < 5 || line[4] != ' ') return std::nullopt;
    return HexNumber(line.substr(0, 4));
  }

  void FindAnchors() {
    const auto& lines = copy_.Lines();
    begins_.assign(lines.size(), -1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::optional<int> address = Begins(lines[i]);
      if (!address) continue;
      if (headEnd_ == kNone) headEnd_ = i;
      // The first line of an address carries its anchor.
      if (anchors_.empty() || *address > anchors_.back()) {
        anchors_.push_back(*address);
        begins_[i] = *address;
      }
    }
    // The head of the listing, with the error list, ends where its first
    // section or its first line of an address begins.
    const auto& sections = copy_.Sections();
    if (!sections.empty()) headEnd_ = std::min(headEnd_, sections.front().line);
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
              HtmlText(NameTitle(state_, section.address)) + "</td></tr>\n";
    }
    page += "</table>\n";
  }

  // The addresses of a jump table's words are linked where the table names
  // the targets; the words of other tables are data.
  void FindTableEntries(std::string_view line, std::size_t from, std::vector<Mention>& found) {
    std::vector<Mention> words;
    FindDollarNumbers(line, from, line.size(), 1, words);
    for (const Mention& word : words) {
      const int entry = nextEntry_;
      nextEntry_ += 2;
      if (entry < 0 || word.address > state_.settings.maxAddr) continue;
      for (const CrossReference& ref : state_.xrefs[static_cast<std::size_t>(word.address)]) {
        if ((ref.kind == RefKind::TableCall || ref.kind == RefKind::TableJump) &&
            ref.from == entry) {
          found.push_back(word);
          break;
        }
      }
    }
  }

  std::vector<Mention> Mentions(std::size_t index, std::string_view line) {
    std::vector<Mention> found;
    if (line.empty()) return found;
    if (line.front() == ';') {
      // Above the listing proper stands the error list, whose addresses have
      // four digits (an illegal opcode there has two).
      const bool head = index < headEnd_;
      FindDollarNumbers(line, 1, line.size(), head ? 4 : 1, found);
      return found;
    }
    const std::optional<int> begins = Begins(line);
    if (!begins && line.front() != ' ') return found;
    const std::size_t column = TextColumn();
    if (line.size() <= column) return found;
    const std::string_view text = line.substr(column);
    if (begins) nextEntry_ = *begins;
    if (text.starts_with("dw ")) {
      FindTableEntries(line, column + 3, found);
      return found;
    }
    nextEntry_ = -1;
    if (text.starts_with("db ") || text.starts_with("equ ")) return found;
    // An instruction: its operand stands before the comment.
    const std::size_t end = std::min(line.size(), line.find(';', column));
    FindDollarNumbers(line, column, end, 1, found);
    if (asm_) {
      FindAsmLabels(line, column, end, found);
      std::sort(found.begin(), found.end(),
                [](const Mention& a, const Mention& b) { return a.start < b.start; });
    }
    return found;
  }

  void Line(std::string& page, std::size_t index, std::string_view line) {
    const int begins = begins_[index];
    if (begins >= 0) page += "<span id=\"" + Anchor(begins) + "\">";
    std::size_t written = 0;
    for (const Mention& mention : Mentions(index, line)) {
      const std::optional<int> target = Target(mention.address);
      if (!target) continue;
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
  const bool asm_;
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
