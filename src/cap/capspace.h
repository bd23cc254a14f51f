// The space model of the rigid cap for the one cap solver: six degrees of
// freedom, the piles' force sum and its tangent (STIFF), the cap's own
// resistance (as a pile or passive), the group factors that follow the cap,
// and R = -(P + F).
#pragma once

#include <cstdint>

#include "cap/capfactors.h"
#include "cap/capmodel.h"
#include "model/model_piles.h"

namespace drelm {

class SpaceCap final : public CapModel<6> {
 public:
  // PCAP: the full load on entry; the model writes the load of the step
  // into it as it goes (P), and UPOD scaled by the fraction of the step
  // likewise (see CAPEQ).
  SpaceCap(std::int32_t ISCOMB, std::int32_t& ISTAT, bool pod, double* PCAP, const double* PPOD, double* UPOD,
           const double* XPOD, const std::int32_t* KPOD);

  void stepBegins() override;
  void progress(std::int32_t n, double T, std::int32_t b) override;
  StepOutcome newtonState(double T, const double* U, double* F, double* R, double* K, std::int32_t b) override;
  StepOutcome residual(double T, const double* Ut, double* Ft, double* Rt, ResidualUse use) override;
  StepOutcome searchTangent(const double* U, double* K, std::int32_t b) override;
  StepOutcome balancedAt(const double* Ut) override;
  bool solve(const double* K, const double* R, double* d) const override;
  bool pointIncrement(std::int32_t b, double* K, const double* R, const double* F, const double* U,
                      PointSystem<6>& sys, double* dU) override;
  void logIteration(std::int32_t b, const double* dU, const double* Us) const override;
  const double* load() const override { return P; }
  double* keptForce(double*) override { return Fp; }
  void factorsOf(const double* U) override;
  bool factorsSwing(const double* A, const double* B) const override;
  void keepAccepted() override;
  bool lastAttemptDue(const LoadStep& ls) const override { return ls.lastHalving(); }
  void stepEnds(const LoadStep& ls, std::int32_t b) override;
  void steppingEnds(const LoadStep& ls, std::int32_t b) override;

  // The load P at the cap origin at the fraction T of the full load.
  void loadAt(double T);
  // The displacements and loads given at the point of definition at the
  // fraction T.
  void pointAt(double T);
  // The factors of closely spaced piles at Ut, unless they are held.
  void factorsAt(const double* Ut) const;
  // Back to the factors of closely spaced piles the last accepted step
  // balanced with (plain Newton: those of its iterate before the last
  // increment), for a pass that reports that step after later steps failed.
  void acceptedFactors() const;

  const std::int32_t ISCOMB;
  std::int32_t& ISTAT;
  // The load of the step at the cap origin: the caller's PCAP, which holds
  // on return the load the reported solution carries.
  double* const P;
  const double* const PPOD;
  double* const UPOD;
  const double* const XPOD;
  const std::int32_t* const KPOD;
  // The full load at the cap origin and the given displacements at the
  // point, as they were on entry; the given loads at the point of the step.
  double P0[6], UPOD0[6], PPODT[6] = {};
  const bool capResistance, capAsPile;
  double Fp[6] = {};  // the cap's own resistance at the last state kept

 private:
  // The cap's own resistance Fpt at Ut (as a pile or passive).
  void capForce(const double* Ut, double* Fpt);
  bool addCapResistance(const double* Ut, double* Ft, double* Fpt);
  void addCapTangent(const double* U, double* K);
  double Kp[36];
  PileFactorsCopy accFactors;  // the factors of the last accepted step
  // The full load the factors of closely spaced piles are taken for: P0
  // without the components the mirror planes hold, which are nil beside
  // it. Their round-off must not take the factors of one side.
  double Pf[6];
};

}  // namespace drelm
