// The call graph: which routines call or jump to which, what the vectors and
// jump tables start, and where the flow was lost through the index register.
// A piece of code belongs to the routine whose entry it follows in the
// address space, as it stands under that routine's header in the listing.
#include "mirva/listing/call_graph.h"

#include "common/host/cp437.h"
#include "common/host/paths.h"
#include "common/host/text.h"
#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/mirva_state.h"

#include <cstdint>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace mirva {
namespace {

// The starts of sections the analysis made: routine entries and jump targets.
constexpr std::uint16_t kEntryMask = kCallKindMask | JMPTARGET | JMPTBTARGET;
constexpr std::uint16_t kDataKindMask = BYTETABLE | WORDTABLE | STRING;
// The vector table is listed as single words, a jump table as a word table.
constexpr std::uint16_t kVectorTableMask = STRING | WORDTABLE;
// A node's place in the file: the vectors first, then by address, code
// before a table at the same address.
enum class NodeRank { Vectors, Code, Table };
using NodeKey = std::pair<int, NodeRank>;
constexpr NodeKey kVectorsKey{-1, NodeRank::Vectors};

enum class EdgeStyle { Call, Jump, TableCall, TableJump };

struct Node {
  std::vector<int> lostAt;  // indexed jumps and calls in the routine
};

struct Graph {
  std::map<NodeKey, Node> nodes;
  std::set<std::tuple<NodeKey, NodeKey, EdgeStyle>> edges;
};

std::string Hex(int address) { return "$" + common::HexDigits(address, 4); }

// A DOT string: UTF-8 in double quotes, with its backslashes and quotes
// escaped; a line end becomes the escape that breaks a label or a tooltip.
std::string Quoted(std::string_view cp437) {
  std::string out = "\"";
  for (char ch : common::Cp437ToUtf8(cp437)) {
    switch (ch) {
      case '"':
      case '\\': out += '\\'; out += ch; break;
      case '\n': out += "\\n"; break;
      case '\r':
      case '\t': out += ' '; break;
      default: out += ch;
    }
  }
  return out + "\"";
}

bool IsEntry(std::uint16_t attr) { return (attr & kEntryMask) != 0; }

// A branch that leaves the code: into data or into the excluded area.
bool IsStrayBranchTarget(std::uint16_t attr) {
  return (attr & BRXTARGET) != 0 &&
         ((attr & CODE) == 0 || (attr & (EXCLUDE | kDataKindMask)) != 0);
}

bool IsFlowKind(RefKind kind) {
  switch (kind) {
    case RefKind::Jsr:
    case RefKind::Jmp:
    case RefKind::Bsr:
    case RefKind::Branch:
    case RefKind::TableCall:
    case RefKind::TableJump:
      return true;
    default:
      return false;
  }
}

EdgeStyle StyleOf(RefKind kind) {
  switch (kind) {
    case RefKind::Jmp:
    case RefKind::Branch:
      return EdgeStyle::Jump;
    case RefKind::TableCall:
      return EdgeStyle::TableCall;
    case RefKind::TableJump:
      return EdgeStyle::TableJump;
    default:
      return EdgeStyle::Call;
  }
}

class CallGraphBuilder {
 public:
  CallGraphBuilder(const MirvaState& state, const ListingCopy& copy)
      : state_(state), copy_(copy), attr_(state.savedAttributes) {}

  std::string Text() {
    FindOwners();
    AddEdges();
    AddLostFlow();
    return Dot();
  }

 private:
  std::uint16_t Attr(int address) const { return attr_[static_cast<std::size_t>(address)]; }
  int MaxAddr() const { return state_.settings.maxAddr; }

  // Every code address gets the entry whose code it follows; code that
  // follows no entry (reached by a branch over data, or listed as configured
  // code) belongs to the routine that branches or jumps to its start, or
  // else stands as a piece of its own.
  void FindOwners() {
    owner_.assign(static_cast<std::size_t>(MaxAddr()) + 1, -1);
    std::vector<int> pieces;
    int current = -1;
    for (int address = 0; address <= MaxAddr(); ++address) {
      const std::uint16_t attr = Attr(address);
      if ((attr & CODE) == 0) {
        current = -1;
        continue;
      }
      if (IsEntry(attr)) {
        current = address;
      } else if (current < 0) {
        current = address;
        pieces.push_back(address);
      }
      owner_[static_cast<std::size_t>(address)] = current;
    }
    for (int piece : pieces) pieceOwner_[piece] = piece;
    // A piece reached from another piece takes that one's routine once it
    // is known; each round settles one more link of a chain.
    for (bool changed = true; changed;) {
      changed = false;
      for (auto& [piece, owner] : pieceOwner_) {
        if (IsEntry(Attr(owner))) continue;
        for (const CrossReference& ref : state_.xrefs[static_cast<std::size_t>(piece)]) {
          if (ref.kind != RefKind::Branch && ref.kind != RefKind::Jmp) continue;
          const int from = OwnerOf(ref.from);
          if (from >= 0 && from != piece && IsEntry(Attr(from))) {
            owner = from;
            changed = true;
            break;
          }
        }
      }
    }
  }

  // The node of the code at the address, -1 outside code.
  int OwnerOf(int address) const {
    if (address < 0 || address > MaxAddr()) return -1;
    const int owner = owner_[static_cast<std::size_t>(address)];
    if (owner < 0 || IsEntry(Attr(owner))) return owner;
    return pieceOwner_.at(owner);
  }

  // The start of the jump table that holds the entry.
  int TableStart(int entry) const {
    for (int address = entry; address >= 0 && (Attr(address) & WORDTABLE) != 0; --address) {
      if ((Attr(address) & TABLESTART) != 0) return address;
    }
    return entry;
  }

  std::optional<NodeKey> SourceOf(const CrossReference& ref) const {
    if (ref.FromConfiguration() || ref.from > MaxAddr()) return std::nullopt;
    if (ref.kind == RefKind::TableCall || ref.kind == RefKind::TableJump) {
      if ((Attr(ref.from) & kVectorTableMask) == kVectorTableMask) return kVectorsKey;
      return NodeKey{TableStart(ref.from), NodeRank::Table};
    }
    const int owner = OwnerOf(ref.from);
    if (owner < 0) return std::nullopt;
    return NodeKey{owner, NodeRank::Code};
  }

  void AddEdges() {
    for (int target = 0; target <= MaxAddr(); ++target) {
      const std::uint16_t attr = Attr(target);
      if (!IsEntry(attr) && !IsStrayBranchTarget(attr)) continue;
      const NodeKey to{target, NodeRank::Code};
      graph_.nodes[to];
      for (const CrossReference& ref : state_.xrefs[static_cast<std::size_t>(target)]) {
        if (!IsFlowKind(ref.kind)) continue;
        const std::optional<NodeKey> from = SourceOf(ref);
        if (!from) continue;
        const EdgeStyle style = StyleOf(ref.kind);
        // A loop back to the routine's own entry is no edge of the graph.
        if (*from == to && style == EdgeStyle::Jump) continue;
        graph_.nodes[*from];
        graph_.edges.emplace(*from, to, style);
      }
    }
  }

  void AddLostFlow() {
    for (int i = 0; i <= state_.warningTop; ++i) {
      const Warning& warning = state_.warnings[static_cast<std::size_t>(i)];
      if (warning.kind != WarningKind::IndexedFlow) continue;
      const int at = warning.at;
      const int owner = OwnerOf(at);
      if (owner < 0) continue;
      std::vector<int>& lost = graph_.nodes[NodeKey{owner, NodeRank::Code}].lostAt;
      if (std::find(lost.begin(), lost.end(), at) == lost.end()) lost.push_back(at);
    }
  }

  static std::string Id(const NodeKey& key) {
    switch (key.second) {
      case NodeRank::Vectors: return "vectors";
      case NodeRank::Table: return "t" + common::HexDigits(key.first, 4);
      case NodeRank::Code: break;
    }
    return "n" + common::HexDigits(key.first, 4);
  }

  std::string Tooltip(int address) const {
    std::string tip = Hex(address);
    const std::string kind = KindWithoutAddress(copy_.SectionKind(address));
    if (!kind.empty()) tip += ": " + kind;
    if (const RoutineAccesses* accesses = copy_.Accesses(address)) {
      tip += "\nread : " + accesses->reads + "\nwrite: " + accesses->writes;
    }
    return tip;
  }

  std::string NodeLine(const NodeKey& key, const Node& node) const {
    const int address = key.first;
    if (key.second == NodeRank::Vectors) {
      return "  vectors [label=\"Vektoren\", shape=box3d, tooltip=\"Interrupt Table\"];";
    }
    std::string label(SectionName(state_, address));
    if (label.empty()) label = Hex(address);
    if (key.second == NodeRank::Table) {
      return "  " + Id(key) + " [label=" + Quoted(label) + ", shape=folder, tooltip=" +
             Quoted(Tooltip(address)) + "];";
    }
    std::vector<int> lost = node.lostAt;
    std::sort(lost.begin(), lost.end());
    for (int at : lost) label += "\nindexed at " + Hex(at);

    const std::uint16_t attr = Attr(address);
    std::vector<std::string> styles;
    std::string more;
    if (!IsEntry(attr) && !IsStrayBranchTarget(attr)) {
      styles.push_back("dotted");  // a piece of code no entry starts
    } else if ((attr & kCallKindMask) == 0) {
      styles.push_back("rounded");  // a jump target
    }
    if ((attr & EXCLUDE) != 0) {
      styles.push_back("filled");
      more += ", fillcolor=gray85, color=gray40";
    } else if ((attr & CODE) == 0 || (attr & kDataKindMask) != 0) {
      styles.push_back("dashed");
      more += ", color=darkorange3, fontcolor=darkorange3";
    }
    if (!lost.empty()) more += ", color=red, fontcolor=red, penwidth=2";
    std::string line = "  " + Id(key) + " [label=" + Quoted(label) + ", tooltip=" +
                       Quoted(Tooltip(address));
    if (!styles.empty()) {
      std::string joined;
      for (const auto& style : styles) joined += (joined.empty() ? "" : ",") + style;
      line += ", style=\"" + joined + "\"";
    }
    return line + more + "];";
  }

  static std::string_view EdgeAttributes(EdgeStyle style) {
    switch (style) {
      case EdgeStyle::Call: return "";
      case EdgeStyle::Jump: return " [style=dashed]";
      case EdgeStyle::TableCall: return " [style=bold]";
      case EdgeStyle::TableJump: return " [style=\"bold,dashed\"]";
    }
    return "";
  }

  std::string Dot() const {
    std::string text = "digraph " + Quoted(common::FileNamePart(state_.settings.inputFile)) +
                       " {\n  node [shape=box, fontname=\"Helvetica\", fontsize=10];\n" +
                       "  edge [arrowsize=0.7];\n";
    for (const auto& [key, node] : graph_.nodes) text += NodeLine(key, node) + "\n";
    for (const auto& [from, to, style] : graph_.edges) {
      text += "  " + Id(from) + " -> " + Id(to) + std::string(EdgeAttributes(style)) + ";\n";
    }
    return text + "}\n";
  }

  const MirvaState& state_;
  const ListingCopy& copy_;
  const common::ZeroedArray<std::uint16_t>& attr_;
  std::vector<int> owner_;          // per code address: its entry or the start of its piece
  std::map<int, int> pieceOwner_;   // per piece: the entry it belongs to, or itself
  Graph graph_;
};

}  // namespace

std::string CallGraphText(const MirvaState& state, const ListingCopy& copy) {
  return CallGraphBuilder(state, copy).Text();
}

}  // namespace mirva
