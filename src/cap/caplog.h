// The runtime log lines of the load loop of the cap solutions and the
// iteration dump.
#pragma once

#include <cstdint>
#include <string>

namespace drelm {

// Runtime log lines of the load loop.
void logGlobalHeading();
void logStep(std::int32_t N, double TCUR, double DTCUR);
void logIteration(std::int32_t B, const double* dU, const double* Us, std::int32_t IALTOL);

// Iteration dump: the line of the iteration number B that opens an
// iteration, and one vector line of the space solution: a five-character
// tag and N values in E13.5.
void dumpIteration(std::int32_t B);
void dumpVector(const char* tag, const double* v, int n);

// One vector line of the iteration dump: a five-character tag and n values.
using DumpLine = void (*)(const char* tag, const double* v, int n);
// The rows of the N x N matrix A (by columns, N at most 12) on the dump,
// each under NAME and its number in I3 ("SS  1", "SE 12").
void dumpRows(DumpLine line, const char* NAME, const double* A, int N);
// The vectors of an iteration on the dump: the increment dU, the residual R,
// the step total Us, the displacement U, the applied load P and the force F.
void dumpCapVectors(DumpLine line, int N, const double* dU, const double* R, const double* Us, const double* U,
                    const double* P, const double* F);
// The 2N-vectors of the bordered system of a point of definition: the
// solution s (added to its step and pass totals sStep and sPass), the
// right-hand side, the full force SIGN * (aux + rhs) and the auxiliary vector.
void dumpPointVectors(DumpLine line, int N, const double* s, const double* rhs, const double* aux, double* sStep,
                      double* sPass, double SIGN);

// A real in Fortran Ew.d form (0.ddddE+ee), right-justified in w columns.
std::string eField(int w, int d, double x);

}  // namespace drelm
