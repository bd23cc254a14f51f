#include "tally.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "textread.h"

namespace drelm::host {

namespace {

constexpr int NOT_FINISHED = -1, NOT_REACHED = -2, COMPLETED_WARNED = -3;
// A case of a run that writes the plate decks only: its pass wrote them and
// analysed nothing, so its status file gives it no outcome line.
constexpr int DECK_WRITTEN = -4;

// Outcome names in the order the tally gives them.
const struct {
  int code;
  const char* name;
} OUTCOMES[] = {{1, "completed"},
                {COMPLETED_WARNED, "completed with capacity warnings"},
                {2, "solved for part of the load"},
                {3, "no convergence on the pile cap"},
                {6, "no convergence on the piles"},
                {7, "singular stiffness matrix"},
                {9, "not analysed"},
                {DECK_WRITTEN, "plate deck written"},
                {NOT_FINISHED, "not finished"},
                {NOT_REACHED, "not reached"}};

std::string nameOf(int code) {
  for (const auto& o : OUTCOMES)
    if (o.code == code) return o.name;
  return "status " + std::to_string(code);
}

std::string series(const std::vector<CaseOutcome>& cases, bool comb, int declared) {
  std::map<std::string, int> count;
  int seen = 0;
  for (const CaseOutcome& c : cases)
    if (c.comb == comb) ++seen, ++count[nameOf(c.completedWarned() ? COMPLETED_WARNED : c.code)];
  if (declared > seen) count[nameOf(NOT_REACHED)] += declared - seen;
  const int total = std::max(seen, declared);
  if (total == 0) return {};
  std::string s = std::to_string(total) + (comb ? " load combination" : " load case") + (total == 1 ? ":" : "s:");
  const char* sep = " ";
  auto put = [&](const std::string& name) {
    const auto it = count.find(name);
    if (it == count.end()) return;
    s += sep + std::to_string(it->second) + " " + name;
    sep = ", ";
    count.erase(it);
  };
  for (const auto& o : OUTCOMES) put(o.name);
  while (!count.empty()) put(count.begin()->first);  // codes of no known outcome
  return s;
}

int countAfter(const std::string& line, const std::string& label) {
  const std::size_t at = line.find(label);
  if (at == std::string::npos || line.find_first_not_of(' ') != at) return -1;
  try {
    return std::stoi(line.substr(at + label.size()));
  } catch (...) {
    return -1;
  }
}

// The load case or combination whose heading the runtime log LOG gave
// last ("     LOAD CASE :     2"); number 0 when it gives none.
CaseOutcome lastHeading(const std::filesystem::path& log) {
  CaseOutcome last;
  forEachLine(log, [&](std::string_view v) {
    bool comb = false;
    int n = 0;
    if (logHeading(v, comb, n)) last = {comb, n, -1, {}};
    return true;
  });
  return last;
}

// The load cases and combinations whose pass the runtime log LOG says
// finished ("     ANALYSIS FOR LOAD CASE   2/  3 FINISHED").
std::set<std::pair<bool, int>> finishedInLog(const std::filesystem::path& log) {
  std::set<std::pair<bool, int>> finished;
  forEachLine(log, [&](std::string_view v) {
    const std::string l(v);
    int n = 0;
    char end[16] = {};
    for (const bool comb : {false, true}) {
      const char* form = comb ? " ANALYSIS FOR LOAD COMB. %d/ %*d %15s" : " ANALYSIS FOR LOAD CASE %d/ %*d %15s";
      if (std::sscanf(l.c_str(), form, &n, end) == 2 && std::string(end) == "FINISHED") finished.insert({comb, n});
    }
    return true;
  });
  return finished;
}

}  // namespace

bool shortOfLoad(const std::vector<CaseOutcome>& cases) {
  return std::any_of(cases.begin(), cases.end(), [](const CaseOutcome& c) {
    return c.code == 2 || c.code == 3 || c.code == 6 || c.code == 7;
  });
}

Declared declaredCounts(const std::filesystem::path& echo) {
  Declared d;
  bool cases = false, combs = false;
  forEachLine(echo, [&](std::string_view v) {
    const std::string l(v);
    if (int n; !cases && (n = countAfter(l, "NUMBER OF LOAD CASES :")) >= 0) d.cases = n, cases = true;
    if (int n; !combs && (n = countAfter(l, "NUMBER OF LOAD COMB. :")) >= 0) d.combs = n, combs = true;
    return !(cases && combs);
  });
  return d;
}

std::string tally(const std::vector<CaseOutcome>& cases, const Declared& declared,
                  const std::string& statusName) {
  std::string s;
  for (const std::string& part : {series(cases, false, declared.cases), series(cases, true, declared.combs)})
    if (!part.empty()) s += (s.empty() ? "" : "; ") + part;
  return s.empty() ? s : s + "; see " + statusName;
}

RunTally runTally(const CaseFollower& cases, RunFiles& written, const std::filesystem::path& echo,
                  const std::filesystem::path& log, bool decksOnly) {
  if (!cases.ran()) return {};
  auto counts = [&](const std::filesystem::path& p) {
    return written.written(p.filename().string()) ? declaredCounts(p) : Declared{};
  };
  // Both give the input's counts where they give them at all.
  Declared declared = counts(echo);
  if (declared.cases == 0 || declared.combs == 0) {
    const Declared logged = counts(log);
    declared.cases = std::max(declared.cases, logged.cases);
    declared.combs = std::max(declared.combs, logged.combs);
  }
  // The case the run was in when it ended: its heading reaches the case
  // status file with its reports, and none that failed, but the runtime
  // log has it at once.
  std::vector<CaseOutcome> outcomes = cases.cases();
  if (written.written(log.filename().string())) {
    const CaseOutcome running = lastHeading(log);
    const bool listed = std::any_of(outcomes.begin(), outcomes.end(), [&](const CaseOutcome& c) {
      return c.comb == running.comb && c.number == running.number;
    });
    if (running.number > 0 && !listed) outcomes.push_back(running);
  }
  RunTally t;
  if (decksOnly && written.written(log.filename().string())) {
    const auto finished = finishedInLog(log);
    for (CaseOutcome& c : outcomes)
      if (c.code == NOT_FINISHED && finished.count({c.comb, c.number})) {
        c.code = DECK_WRITTEN;
        t.decksHold = (c.comb ? "load combination " : "load case ") + std::to_string(c.number);
      }
  }
  t.line = tally(outcomes, declared, cases.file().filename().string());
  return t;
}

}  // namespace drelm::host
