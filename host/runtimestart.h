// How the OpenMP runtime of the host's process starts.
#pragma once

#include <functional>
#include <utility>
#include <vector>

// The host never binds its threads to processors and loads no tool into the
// runtime, so by default the runtime need not find the machine's topology
// (it moves the starting thread onto every processor in turn to read it) nor
// look for a tool (it searches the library path for one): about a
// millisecond of every run, a few per cent of a small group's. These are the
// variables and values that say so, each left out when ENV (a lookup of the
// environment) holds any variable of the same concern, so that the user's
// own choice stands: the tool is left alone too when a library is preloaded,
// which may be one. The topology that remains is the plain list of
// processors the process may use, so the default thread count still follows
// a restricted processor set.
std::vector<std::pair<const char*, const char*>> leanRuntimeSettings(
    const std::function<const char*(const char*)>& env);

// Puts those settings into the process environment, where the runtime reads
// them when it starts; call before any other thread starts.
void startRuntimeLean();
