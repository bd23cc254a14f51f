// How the pile solutions of a cap evaluation close: on the case's absolute
// tolerances, or (the cap's last attempt) also on a change small beside
// their deflections, so that the piles' forces are smooth in the cap
// displacement. Passed down with each evaluation.
#pragma once

namespace drelm {

struct PileClosure {
  // The change allowed relative to the largest deflection; 0: none asked.
  double relative = 0.0;
  bool tight() const { return relative > 0.0; }
};

}  // namespace drelm
