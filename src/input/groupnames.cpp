/*
 * Finds which of the twenty input groups a heading line names, using a fixed read-only table, and
 * finds a group by the reader's own name for its heading. A heading is split into pieces at the
 * marks that set off a note. Each piece becomes a list of upper-case word stems, with filler words
 * and bare numbers dropped. A piece names a group when its list equals the list of one of that
 * group's headings, which are worked out the same way.
 */
#include "input/groupnames.h"

#include <cctype>
#include <string>
#include <vector>

namespace drelm {
namespace {

// The docs' name of each group comes first among its headings; the others
// are the headings of the example and the tests' inputs, and the plain
// variants a user would write.
constexpr InputGroup kGroups[] = {
    {1, "heading of the controls", "control line", nullptr, {"controls", "control line", "control data"}},
    {2, "heading of the cap data", "pile cap", nullptr, {"pile cap", "cap", "cap data", "pile cap data"}},
    {3, "heading of the load cases", "load cases", nullptr, {"load cases", "loading cases"}},
    {4, "heading of the load combinations", "load combinations", nullptr,
     {"load combinations", "combinations", "loading combinations"}},
    {5, "heading of the distributed-load sets", "distributed-load sets", nullptr,
     {"distributed-load sets", "distributed loads", "distributed loading"}},
    {6, "heading of the pile groups", "pile groups", nullptr,
     {"pile groups", "piles", "pile rows", "pile arrangement"}},
    {7, "heading of the pile properties", "pile properties", nullptr, {"pile properties"}},
    {8, "heading of the cross sections", "cross sections", nullptr,
     {"cross sections", "sections", "section properties", "cross-section properties"}},
    {9, "heading of the soil layers", "soil layers", nullptr, {"soil layers", "soil", "soil profile", "soil properties"}},
    {10, "heading of the p-y listing requests", "p-y listing requests", "control 11 = 1",
     {"p-y listing requests", "p-y curve requests", "p-y output requests", "p-y requests", "p-y listing",
      "p-y output", "p-y curve listing", "p-y curve output"}},
    {11, "heading of the user p-y curves", "user p-y curves", "control 5 = 1",
     {"user p-y curves", "input p-y curves", "user-defined p-y curves", "user p-y curve sets"}},
    {12, "heading of the generated load-settlement curves", "generated load-settlement curves", nullptr,
     {"generated load-settlement curves", "generated load-settlement"}},
    {13, "heading of the generated torque-rotation curves", "generated torque-rotation curves", "control 2 = 3",
     {"generated torque-rotation curves", "generated torque-rotation"}},
    {14, "heading of the user load-displacement curves", "user load-displacement curves", "control 6 = 1",
     {"user load-displacement curves", "user load-settlement curves", "user axial curves"}},
    {15, "heading of the user torque-rotation curves", "user torque-rotation curves", "control 7 = 1",
     {"user torque-rotation curves", "user torsion curves"}},
    {16, "heading of the user moment-curvature sets", "user moment-curvature sets", "control 9 > 0",
     {"user moment-curvature sets", "user moment-curvature curves", "user moment-curvature"}},
    {17, "heading of the section moment-curvature curves", "moment-curvature curves of the cross sections",
     "group 8 holds a cross section",
     {"moment-curvature curves of the cross sections", "moment-curvature of cross sections",
      "moment-curvature of sections", "section moment-curvature curves", "cross-section moment-curvature"}},
    {18, "heading of the reduction factors along depth", "reduction factors along depth", "control 18 = 1",
     {"reduction factors along depth", "reduction factors", "reduction factors by depth"}},
    {19, "heading of the soil movement", "soil movement", "control 19 = 1", {"soil movement", "soil movement profile"}},
    {20, "heading of the curve-file controls", "curve-file controls", "control 20 = 1",
     {"curve-file controls", "curve file", "per-pile curve file"}},
};

// A word as compared: upper case, a plural "S" or "IES" taken off.
std::string stem(std::string w) {
  // "PROPERTIES" becomes "PROPERTY"; the length test keeps a four-letter word such as "TIES"
  // whole.
  if (w.size() > 4 && w.ends_with("IES")) return w.substr(0, w.size() - 3) + "Y";
  // "LAYERS" becomes "LAYER" and "CAPS" becomes "CAP", while "CROSS" keeps its double S. The
  // table's headings and the user's text both pass through here, so a plural matches its singular
  // either way.
  if (w.size() > 3 && w.back() == 'S' && w[w.size() - 2] != 'S') w.pop_back();
  return w;
}

bool ignored(const std::string& w) {
  if (w == "OF" || w == "THE" || w == "AND" || w == "FOR" || w == "A" || w == "AN") return true;
  // A word of digits alone is numbering and is dropped, so "6 pile groups" reads as "pile groups";
  // a word with any letter in it is kept.
  for (char c : w)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;  // numbering
}

// The words of a text that name something, in order.
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::string w;
  // Separators in a row leave an empty word, which adds nothing.
  const auto flush = [&] {
    if (!w.empty() && !ignored(w)) out.push_back(stem(w));
    w.clear();
  };
  for (char c : text) {
    // Every character that is not a letter or digit ends a word, so hyphens and blanks are alike:
    // "p-y" and "p y" both give P, Y.
    if (std::isalnum(static_cast<unsigned char>(c)))
      w += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    else
      flush();
  }
  flush();
  return out;
}

// The pieces of a heading between the marks that set off a note.
std::vector<std::string_view> pieces(std::string_view heading) {
  std::vector<std::string_view> out;
  std::size_t from = 0;
  for (;;) {
    // Each of these marks ends a piece: "pile groups (piles)" gives "pile groups ", "piles" and an
    // empty piece after the closing parenthesis.
    const std::size_t at = heading.find_first_of(",;:()[]", from);
    out.push_back(heading.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return out;
    from = at + 1;
  }
}

const InputGroup* groupOfWords(const std::vector<std::string>& w) {
  // An empty piece, or one made only of filler words, names no group.
  if (w.empty()) return nullptr;
  // Table order decides: the first group with a heading whose word list is equal wins, and null
  // entries in a heading list are skipped.
  for (const InputGroup& g : kGroups)
    for (const char* h : g.headings)
      if (h && words(h) == w) return &g;
  return nullptr;
}

}  // namespace

const InputGroup* groupOfReader(std::string_view reader) {
  // This is an exact match, so case and blanks count here, unlike in the heading match.
  for (const InputGroup& g : kGroups)
    if (reader == g.reader) return &g;
  return nullptr;
}

const InputGroup* groupNamed(std::string_view heading) {
  const InputGroup* named = nullptr;
  for (std::string_view piece : pieces(heading)) {
    const InputGroup* g = groupOfWords(words(piece));
    // A piece that names no group is taken as a note and passed over.
    if (!g) continue;
    // A heading naming two different groups names none: "soil layers; pile properties" gives
    // nullptr, while "piles (pile groups)" names group 6 twice and keeps it.
    if (named && named != g) return nullptr;
    named = g;
  }
  return named;
}

}  // namespace drelm
