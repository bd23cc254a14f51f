// Random groups for comparing how builds complete their cases (capgen.h):
//   drelm_capgen [--plane-factors | --symmetric | --past-capacity] SEED COUNT DIR
//     writes DIR/cNNNN_en.inp and DIR/cNNNN_si.inp (the same group in both
//     unit systems), DIR/cNNNN.heads (the model, the pile diameter in in and
//     the pile length in ft, then per pile line: X Y Z in ft and the piles it
//     stands for) and DIR/cases.tsv (number, model, description);
//     with --plane-factors plane groups only, with factors of closely spaced
//     piles computed for the cap's movement, and DIR/cNNNN_en.three and
//     DIR/cNNNN_si.three: the group under its load in the other sense at a
//     thousandth, its load, and its load mirrored (bench/plane_order.sh);
//     with --symmetric the symmetric families of symgen.h in place of the
//     random groups, with --past-capacity the same families loaded from
//     their capacity to 1.5 times it;
//   drelm_capgen --judge HEADS REPORT en|si
//     prints the out-of-balance of the case in the results report REPORT:
//     the pile-head reactions carried to the cap origin against the load
//     there, forces against the largest force (or the largest moment over
//     the group's radius), moments against the largest moment or that force
//     times the radius; "none" when the report holds no case;
//   drelm_capgen --moved HEADS REPORT en|si
//     prints the largest movement of a pile head in the results report
//     REPORT, in pile lengths; "none" when the report holds no case.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "capgen.h"
#include "symgen.h"

namespace {

bool writeFile(const std::string& name, const std::string& text) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

std::vector<double> numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

std::string trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \r") + 1 - a);
}

// The groups a stream of cases is drawn from.
enum class Kind { Random, PlaneFactors, Symmetric, PastCapacity };

int generate(std::uint64_t seed, int count, const std::string& dir, Kind kind) {
  const bool planeFactors = kind == Kind::PlaneFactors;
  std::string table;
  for (int n = 1; n <= count; ++n) {
    const bool symmetric = kind == Kind::Symmetric || kind == Kind::PastCapacity;
    const drelm::bench::CapgenCase c = symmetric ? drelm::bench::symmetricCase(seed, n, kind == Kind::PastCapacity)
                                                 : drelm::bench::capgenCase(seed, n, planeFactors);
    char base[32];
    std::snprintf(base, sizeof base, "c%04d", n);
    char first[64];
    std::snprintf(first, sizeof first, "%s %.10g %.10g\n", c.space ? "space" : "plane", c.diameter, c.length);
    std::string heads = first;
    for (const auto& h : c.heads) {
      char l[128];
      std::snprintf(l, sizeof l, "%.10g %.10g %.10g %g\n", h.x, h.y, h.z, h.count);
      heads += l;
    }
    const std::string stem = dir + "/" + base;
    if (!writeFile(stem + "_en.inp", c.input.write(false)) || !writeFile(stem + "_si.inp", c.input.write(true)) ||
        !writeFile(stem + ".heads", heads) ||
        (planeFactors &&
         (!writeFile(stem + "_en.three", c.ordered.write(false)) || !writeFile(stem + "_si.three", c.ordered.write(true))))) {
      std::fprintf(stderr, "drelm_capgen: cannot write %s\n", stem.c_str());
      return 2;
    }
    table += std::string(base) + "\t" + c.what + "\n";
  }
  return writeFile(dir + "/cases.tsv", table) ? 0 : 2;
}

// The report gives positions of the layout in the engine's own length (in
// or m): the heads file holds ft, converted by the unit system of the run,
// which the report's load line cannot tell; SI is given on the command line.
int judge(const std::string& headsName, const std::string& reportName, bool si) {
  std::ifstream hf(headsName), rf(reportName);
  if (!hf || !rf) {
    std::printf("unreadable\n");
    return 2;
  }
  std::string model;
  double diameter = 0.0;  // in
  hf >> model >> diameter;
  hf.ignore(1 << 20, '\n');
  const bool plane = model == "plane";
  const double toLength = si ? 0.3048 : 12.0, toDiameter = si ? 0.0254 : 1.0;
  std::vector<drelm::bench::CapgenHead> heads;
  for (std::string l; std::getline(hf, l);) {
    const std::vector<double> v = numbers(l);
    if (v.size() == 4) heads.push_back({v[0] * toLength, v[1] * toLength, v[2] * toLength, v[3]});
  }
  const std::size_t ndof = plane ? 3 : 6, nf = plane ? 2 : 3;
  std::vector<double> load, carried(ndof, 0.0);
  std::size_t rows = 0;
  std::vector<std::string> lines;
  for (std::string l; std::getline(rf, l);) lines.push_back(l);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string t = trimmed(lines[i]);
    if (t == "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *" && load.empty()) {
      load = numbers(lines[i + 1]);
      load.resize(ndof, 0.0);
    } else if (t == "* PILE TOP DISP. AND REACT. GLOBAL" && !load.empty() && rows < heads.size()) {
      const std::vector<double> v = numbers(lines[i + 1]);
      if (v.size() < 2 * ndof) continue;
      const drelm::bench::CapgenHead& h = heads[rows++];
      const double* f = &v[ndof];
      if (plane) {
        carried[0] += h.count * f[0];
        carried[1] += h.count * f[1];
        carried[2] += h.count * (f[2] + h.x * f[1] - h.y * f[0]);
      } else {
        for (int k = 0; k < 3; ++k) carried[static_cast<std::size_t>(k)] += f[k];
        carried[3] += f[3] + h.y * f[2] - h.z * f[1];
        carried[4] += f[4] + h.z * f[0] - h.x * f[2];
        carried[5] += f[5] + h.x * f[1] - h.y * f[0];
      }
    }
  }
  if (load.empty()) {
    std::printf("none\n");
    return 0;
  }
  if (rows != heads.size()) {
    std::printf("rows %zu of %zu\n", rows, heads.size());
    return 0;
  }
  double radius = 0.0;
  for (const auto& h : heads)
    radius = std::fmax(radius, std::sqrt(h.x * h.x + h.y * h.y + h.z * h.z) + 0.5 * diameter * toDiameter);
  double F = 0.0, M = 0.0, dF = 0.0, dM = 0.0;
  for (std::size_t k = 0; k < ndof; ++k) {
    const double d = std::fabs(carried[k] - load[k]);
    if (k < nf) {
      F = std::fmax(F, std::fabs(load[k]));
      dF = std::fmax(dF, d);
    } else {
      M = std::fmax(M, std::fabs(load[k]));
      dM = std::fmax(dM, d);
    }
  }
  const double fs = radius > 0.0 ? std::fmax(F, M / radius) : F, ms = std::fmax(M, fs * radius);
  const double ef = fs > 0.0 ? dF / fs : (dF > 0.0 ? INFINITY : 0.0);
  const double em = ms > 0.0 ? dM / ms : (dM > 0.0 ? INFINITY : 0.0);
  std::printf("%.3e\n", std::fmax(ef, em));
  return 0;
}

// The largest movement of a pile head (its translation) in the report's
// table of the heads in global axes, over the pile length of the heads file.
int moved(const std::string& headsName, const std::string& reportName, bool si) {
  std::ifstream hf(headsName), rf(reportName);
  if (!hf || !rf) {
    std::printf("unreadable\n");
    return 2;
  }
  std::string model;
  double diameter = 0.0, length = 0.0;  // in, ft
  hf >> model >> diameter >> length;
  const std::size_t ndof = model == "plane" ? 3 : 6, nt = ndof == 3 ? 2 : 3;
  const double L = length * (si ? 0.3048 : 12.0);
  double most = -1.0;
  std::vector<std::string> lines;
  for (std::string l; std::getline(rf, l);) lines.push_back(l);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (trimmed(lines[i]) != "* PILE TOP DISP. AND REACT. GLOBAL") continue;
    const std::vector<double> v = numbers(lines[i + 1]);
    if (v.size() < 2 * ndof) continue;
    double u = 0.0;
    for (std::size_t k = 0; k < nt; ++k) u += v[k] * v[k];
    most = std::fmax(most, std::sqrt(u));
  }
  if (most < 0.0 || !(L > 0.0)) std::printf("none\n");
  else std::printf("%.4g\n", most / L);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--judge")
    return judge(argv[2], argv[3], std::string(argv[4]) == "si");
  if (argc == 5 && std::string(argv[1]) == "--moved")
    return moved(argv[2], argv[3], std::string(argv[4]) == "si");
  const std::string option = argc == 5 ? argv[1] : "";
  const Kind kind = option == "--plane-factors"   ? Kind::PlaneFactors
                    : option == "--symmetric"     ? Kind::Symmetric
                    : option == "--past-capacity" ? Kind::PastCapacity
                                                  : Kind::Random;
  if (argc == 4 || kind != Kind::Random) {
    char** a = argv + (kind != Kind::Random ? 1 : 0);
    const long long seed = std::atoll(a[1]);
    const int count = std::atoi(a[2]);
    if (seed > 0 && count > 0 && count <= 9999) return generate(static_cast<std::uint64_t>(seed), count, a[3], kind);
  }
  std::fprintf(stderr,
               "usage: drelm_capgen [--plane-factors | --symmetric | --past-capacity] SEED COUNT DIR\n"
               "       drelm_capgen --judge HEADS REPORT en|si\n"
               "       drelm_capgen --moved HEADS REPORT en|si\n");
  return 2;
}
