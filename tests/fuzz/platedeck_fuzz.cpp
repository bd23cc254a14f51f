// libFuzzer harness of the plate model: each fuzz input becomes the numeric
// plate deck of a plate solution in a private scratch directory, which reads
// it, checks it and steps it to its end on four pile heads of linear
// springs. Any crash, sanitizer report or hang is a fault; status 0 or 44
// is the expected answer to any deck. A deck whose solution may do more work
// than a run of the harness can take is passed over: its work is bounded by
// its own counts and stepping, but may take minutes, which is no hang.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fecap/fedata.h"
#include "fecap/slabsol.h"
#include "fuzzdir.h"
#include "model/fileio.h"
#include "model/model_run.h"

namespace {

// Linear springs in cap axes, the same at every head.
struct Springs : drelm::PlateHeads {
  static constexpr double k[6] = {1.0E4, 2.0E3, 2.0E3, 1.0E3, 5.0E3, 5.0E3};
  void force(std::int32_t, double (&F)[6], const double (&U)[6], std::int32_t&) override {
    for (int i = 0; i < 6; ++i) F[i] = -k[i] * U[i];
  }
  void stiffness(std::int32_t, double (&K)[36], const double (&)[6], std::int32_t&) override {
    for (int i = 0; i < 36; ++i) K[i] = 0.0;
    for (int i = 0; i < 6; ++i) K[i + 6 * i] = -k[i];
  }
};

// The values of the deck's reads as the plate model reads them: every read
// starts at a new record and takes values from as many records as it needs;
// a record keeps its first LINE_LIMIT bytes less a closing carriage return,
// and its fields are parted by blanks, commas and tabs. A field that is not
// wholly a finite number (a NUL byte inside it, say) stops the plate model
// before it steps, and ends the reading here too.
class DeckValues {
 public:
  DeckValues(const std::uint8_t* data, std::size_t size) : records_(1) {
    for (std::size_t i = 0; i < size; ++i) {
      if (data[i] == '\n') records_.emplace_back();
      else records_.back() += static_cast<char>(data[i]);
    }
    for (std::string& r : records_) {
      if (r.size() > drelm::io::LINE_LIMIT) r.resize(drelm::io::LINE_LIMIT);
      if (!r.empty() && r.back() == '\r') r.pop_back();
    }
  }
  // N values, fewer when the deck ends first or holds a field of the wrong form.
  std::vector<double> read(std::size_t n) {
    std::vector<double> v;
    while (v.size() < n && r_ < records_.size() && !refused_) {
      const std::string& t = records_[r_++];
      std::size_t i = 0;
      while (v.size() < n) {
        while (i < t.size() && isSeparator(t[i])) ++i;
        if (i >= t.size()) break;
        std::size_t j = i;
        while (j < t.size() && !isSeparator(t[j])) ++j;
        double x = 0.0;
        if (!parse(t.substr(i, j - i), x)) {
          refused_ = true;
          break;
        }
        v.push_back(x);
        i = j;
      }
    }
    return v;
  }
  std::size_t records() const { return records_.size(); }

 private:
  static bool isSeparator(char c) { return c == ' ' || c == ',' || c == '\t'; }
  static bool parse(std::string field, double& x) {
    for (char& c : field)
      if (c == 'd' || c == 'D') c = 'E';
    const char* p = field.c_str();
    char* end = nullptr;
    errno = 0;
    x = std::strtod(p, &end);
    return end != p && end == p + field.size() && errno == 0 && std::isfinite(x);
  }

  std::vector<std::string> records_;
  std::size_t r_ = 1;  // after the title
  bool refused_ = false;
};

// The plate model's own bound on the steps of one solution.
constexpr double MAXSTP = 100001.0;

// The most solutions of the plate equations the stepping can make: DT, TINI,
// TEND, DTMIN, MAXITER of control record 2. A failed step halves the step
// for the rest of the range, down to DTMIN (or 1E-5 of the range when DTMIN
// is not positive), so a deck of a few nominal steps may step its range at
// the smallest step: linear springs do fail steps, as their stiffness is
// lumped at the element nodes and a step needs a third iteration that a
// MAXITER of 0 or 1 does not allow.
double stepIterations(const std::vector<double>& t) {
  const double dt = t[0], range = t[2] - t[1];
  // Refused, or no step at all.
  if (!(dt > 0.0) || !(range >= 0.0) || range / dt > MAXSTP || t[1] + dt > t[2]) return 0.0;
  const double floor = t[3] > 0.0 ? t[3] : 1.0E-5 * (range > 0.0 ? range : 1.0);
  double smallest = dt, halvings = 0.0;
  while (smallest / 2.0 >= floor) smallest /= 2.0, halvings += 1.0;
  const double steps = std::min(range / smallest + 2.0, MAXSTP);
  const double perStep = std::max(2.0, t[4] + 1.0);  // every step iterates at least twice
  return (steps + halvings + 1.0) * perStep;
}

// The largest front of the elimination, found as the mesh check finds it: a
// node enters at the first element that holds it and leaves after the last.
// Elements are placed by their own numbers; a mesh that the check refuses
// counts as none.
double frontWidth(DeckValues& deck, std::size_t npoin, std::size_t nelem, std::size_t nnode) {
  std::vector<std::size_t> node(nelem * nnode, 0);  // 0: no node
  for (std::size_t j = 0; j < nelem; ++j) {
    const std::vector<double> v = deck.read(3 + nnode);
    if (v.size() < 3 + nnode || !(v[0] >= 1.0 && v[0] <= static_cast<double>(nelem))) return 0.0;
    const std::size_t e = static_cast<std::size_t>(v[0]) - 1;
    for (std::size_t k = 0; k < nnode; ++k) {
      const double n = v[3 + k];
      node[e * nnode + k] = n >= 1.0 && n <= static_cast<double>(npoin) ? static_cast<std::size_t>(n) : 0;
    }
  }
  std::vector<std::size_t> first(npoin + 1, 0), last(npoin + 1, 0);
  for (std::size_t e = 1; e <= nelem; ++e)
    for (std::size_t k = 0; k < nnode; ++k) {
      const std::size_t n = node[(e - 1) * nnode + k];
      if (first[n] == 0) first[n] = e;
      last[n] = e;
    }
  std::vector<long> change(nelem + 2, 0);
  for (std::size_t n = 1; n <= npoin; ++n) {
    if (first[n] == 0) continue;
    change[first[n]] += 6;
    change[last[n] + 1] -= 6;
  }
  long width = 0, largest = 0;
  for (std::size_t e = 1; e <= nelem; ++e) largest = std::max(largest, width += change[e]);
  return static_cast<double>(largest);
}

// Work of the deck's solution, in multiply-adds: at each iteration the
// elimination (every equation against the square of the front the solver
// holds, 60 at least) and the element matrices; once, the location of the
// points in the elements (50 Newton steps at most per point and element).
// Zero for a deck the plate model refuses before it steps, such as one
// with fewer records than its nodes and elements need.
double solutionWork(const std::uint8_t* data, std::size_t size) {
  DeckValues deck(data, size);
  const std::vector<double> c = deck.read(16);
  if (c.size() < 16) return 0.0;
  const std::vector<double> t = deck.read(6);
  if (t.size() < 6) return 0.0;
  const double npoin = c[0], nelem = c[1], nnode = c[3], ngaus = c[4];
  const double records = static_cast<double>(deck.records());
  if (!(npoin >= 1.0 && nelem >= 1.0 && npoin - 1.0 + nelem <= records) ||
      (nnode != 4.0 && nnode != 8.0 && nnode != 9.0) || !(ngaus >= 1.0 && ngaus <= 3.0))
    return 0.0;
  double points = 0.0;  // concentrated loads and springs, pile heads
  for (double n : {c[10], c[11], c[14]}) points += n > 0.0 ? n : 0.0;
  const auto count = [](double n) { return static_cast<std::size_t>(n); };
  const double front = std::max(60.0, frontWidth(deck, count(npoin), count(nelem), count(nnode)) + 1.0);
  const double iteration = 6.0 * npoin * front * front + nelem * 36.0 * nnode * nnode * ngaus * ngaus;
  const double location = points * nelem * 50.0 * 20.0 * nnode;
  return stepIterations(t) * iteration + location;
}

// About two seconds of the sanitized harness: a run of a few hundred
// iterations on the seeds' mesh of 13 nodes.
constexpr double MOST_WORK = 1.0E8;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  drelm::fuzz::enterScratchDir("drelm-platefuzz");
  std::FILE* f = std::fopen(drelm::GSLAB_NAME, "w");
  if (!f) std::abort();
  std::fputs("f.fekey\nf.fedeck\nf.felist\nf.fepost\nf.feconv\n", f);
  std::fclose(f);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (solutionWork(data, size) > MOST_WORK) return 0;
  std::FILE* f = std::fopen("f.fedeck", "wb");
  if (!f) std::abort();
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  drelm::io::OPEN(drelm::U_LOG, "f.log", drelm::io::Access::Write);
  Springs heads;
  std::int32_t ISTAT = 0;
  drelm::SLABSOL(&heads, ISTAT);
  drelm::io::CLOSE(drelm::U_LOG);
  if (ISTAT != drelm::STAT_OK && ISTAT != drelm::STAT_PLATE) {
    std::fprintf(stderr, "drelm plate fuzz: unexpected status %d\n", static_cast<int>(ISTAT));
    std::abort();
  }
  return 0;
}
