// A program that calls the library as another program would, in the current
// directory (its names file in place): its exit status is the run's status
// word. Its OpenMP runtime starts fresh, with the environment it is given.
#include <cstdint>

extern "C" std::int32_t IDRELM(std::int32_t code);

int main() { return IDRELM(6); }
