// The plane model of the rigid cap for the one cap solver: the vertical and
// horizontal translations and the rotation, the rows' force sum, a tangent
// by central differences of it, the passive resistance of an embedded cap,
// and R = P - F.
#pragma once

#include <cstdint>

#include "cap/capfactors.h"
#include "cap/capmodel.h"

namespace drelm {

// Passive resistance at the cap displacement u after a force sum at u: the
// pile rows left the ground level and the resistance at the cap base, read
// on the cap's soil curve at the horizontal movement that setMovement(u) put
// in place before the sum.
struct Passive {
  double H = 0, M = 0, POS = 0;
  // Puts in place (CAPUHM) the horizontal movement of u that the force sums
  // to come read the cap's soil curve at.
  static void setMovement(const double* u);
  void at(const double* u);
};

class PlaneCap final : public CapModel<3> {
 public:
  // PCAP: the full load at the cap origin (never changed).
  PlaneCap(std::int32_t ISCOMB, std::int32_t& ISTAT, bool pod, const double* PCAP, const double* PPOD,
           const double* UPOD, const double* XPOD, const std::int32_t* KPOD);

  void stepBegins() override;
  void progress(std::int32_t n, double T, std::int32_t b) override;
  StepOutcome newtonState(double T, const double* U, double* F, double* R, double* K, std::int32_t b) override;
  StepOutcome residual(double T, const double* Ut, double* Ft, double* Rt, ResidualUse use) override;
  StepOutcome searchTangent(const double* U, double* K, std::int32_t b) override;
  StepOutcome balancedAt(const double* Ut) override;
  bool solve(const double* K, const double* R, double* d) const override;
  bool pointIncrement(std::int32_t b, double* K, const double* R, const double* F, const double* U,
                      PointSystem<3>& sys, double* dU) override;
  void logIteration(std::int32_t b, const double* dU, const double* Us) const override;
  const double* load() const override { return P; }
  void fromBest(const BestState<3>& best, const double* Ua, double* U, double* Us) const override;
  void acceptState(double* U, const double* Us, double* Ua) const override;
  void factorsOf(const double* U) override;
  bool factorsSwing(const double* A, const double* B) const override;
  void keepAccepted() override;
  bool lastAttemptDue(const LoadStep& ls) const override;

  const std::int32_t ISCOMB;
  std::int32_t& ISTAT;
  const double* const PCAP;  // the full load at the cap origin
  const double* const PPOD;
  const double* const UPOD;
  const double* const XPOD;
  const std::int32_t* const KPOD;
  const bool embedded;
  // The load of the step at the cap origin, and the given loads at the
  // point of the step.
  double P[3] = {}, PPODT[3] = {};
  // The passive resistance of the last state kept, and of the last
  // accepted step (the records take it too).
  Passive pas, accPas{};

  // The load P at the cap origin at the fraction T of the full load.
  void loadAt(double T);
  // The loads given at the point of definition at the fraction T (its
  // given displacements are imposed in full).
  void pointAt(double T);
  // The factors of closely spaced rows at Ut, unless they are held.
  void factorsAt(const double* Ut);
  // Back to the factors of closely spaced rows the last accepted step
  // balanced with, for a pass that reports that step after later steps
  // failed.
  void acceptedFactors() const;

 private:
  void tangent(const double* U, const double* h, double* K);
  PlaneFactors rowFactors;
  PileFactorsCopy accFactors;  // the factors of the last accepted step
  double h[3];
  double Kp[9] = {};
  // The horizontal load the factors of closely spaced rows are taken for:
  // none where the mirror holds the sway, a load across the plane being nil
  // beside the load then. Its round-off must not take one sense's factors.
  double PYf;
};

}  // namespace drelm
