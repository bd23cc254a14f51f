/*
 * Builds the 6x6 head stiffness of a pile by central differences of the head response in use,
 * which is PILEHD unless a replacement is set. Each component is pushed by plus and minus its
 * step, with every other component at UH. The difference of the forces over twice the step fills
 * that component's column of KH.
 */
#include "cap/pilehk.h"

#include "model/model_run.h"
#include "pile/pilehd.h"

namespace drelm {

namespace {
HeadResponse replacement = nullptr;
}

HeadResponse headResponse() { return replacement != nullptr ? replacement : &PILEHD; }
void setHeadResponse(HeadResponse f) { replacement = f; }

// The translation step depends on IUNITS; rotations use ROTSTEP.
double translationStep() { return RUNCTL.IUNITS == 2 ? 2.54E-9 : 1.0E-7; }

void PILEHK(const std::int32_t& IPILE, double* KH, const double* UH, std::int32_t& ISTAT,
            bool BASESOLVED, bool SCALED, PileClosure CLOSURE) {
  const HeadResponse head = headResponse();
  const double ht = translationStep();
  double u[6], f[6], fp[6][6], fm[6][6], step[6];
  for (int i = 0; i < 6; ++i) {
    u[i] = UH[i];
    step[i] = i < 3 ? ht : ROTSTEP;
    if (SCALED) step[i] = scaledStep(step[i], UH[i]);
  }
  // The base point runs first: the pile's solution state starts from it.
  if (!BASESOLVED) head(IPILE, f, u, ISTAT, CLOSURE);
  for (int j = 0; j < 6; ++j) {
    u[j] = UH[j] + step[j];
    head(IPILE, fp[j], u, ISTAT, CLOSURE);
    u[j] = UH[j];
  }
  for (int j = 0; j < 6; ++j) {
    u[j] = UH[j] - step[j];
    head(IPILE, fm[j], u, ISTAT, CLOSURE);
    u[j] = UH[j];
  }
  for (int j = 0; j < 6; ++j) {
    // Column j holds the change of all six forces per unit of displacement j. Forces of 12 and 8
    // with a step of 1.0E-7 give (12 - 8) * 0.5 / 1.0E-7 = 2.0E7.
    for (int i = 0; i < 6; ++i) KH[i + 6 * j] = (fp[j][i] - fm[j][i]) * 0.5 / step[j];
  }
}

}  // namespace drelm
