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

// A real in Fortran Ew.d form (0.ddddE+ee), right-justified in w columns.
std::string eField(int w, int d, double x);

}  // namespace drelm
