// The maths of the plane cap model: the norms of a cap vector, the bordered
// system of a point of definition and the transfer to the point, and the
// passive resistance of an embedded cap.
#pragma once

#include <cstdint>

namespace drelm {

// The constants of the plane solution are single-precision values widened
// to double.
constexpr double F1E10 = static_cast<double>(1.0E-10f);
constexpr double F1E14 = static_cast<double>(1.0E-14f);

// Difference steps of the plane tangent: translations 1E-5 in (2.54E-7 m in
// SI units), the rotation 1E-8 rad.
double planeTranslationStep();
constexpr double PLANE_ROTSTEP = static_cast<double>(1.0E-8f);

// Norms of a plane cap vector: a the length of the translation, b the
// magnitude of the rotation (CAPNRM2D), or a the larger translation
// component (CAPMAX2D).
void CAPNRM2D(const double* u, double& a, double& b);
void CAPMAX2D(const double* u, double& a, double& b);

// Bordered 6 x 6 system (by columns) of the point of definition, and its
// right-hand side and auxiliary vector.
void PODSYS2D(double* A, const double* K, const double* XPOD, const std::int32_t* KPOD);
void PODRHS2D(double* rhs, double* aux, const double* R, const double* F, const double* UPOD, const double* U,
              const double* XPOD, const std::int32_t* KPOD);
// Displacement UP and load PP at the point; P takes the given loads.
// flag 0 (nothing written) when the point is the origin.
void TOPOINT2D(const double* U, double* P, const double* XPOD, double* UP, double* PP, const double* PPODT,
               const std::int32_t* KPOD, std::int32_t& flag);

// Passive resistance of an embedded cap for the horizontal displacement UH:
// the signed horizontal force H, the moment M about the origin and the
// position of the resultant, from the mean ground level G (negative above
// the origin), the cap thickness TX, the mean resistance Q at the cap base
// and the level C of the base.
void passive2D(double UH, double G, double TX, double Q, double C, double& H, double& M, double& POS);

}  // namespace drelm
