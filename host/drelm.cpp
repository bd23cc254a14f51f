// Command-line host of the engine: writes the names file of a run, runs the
// engine on a worker thread in the output directory, shows its progress and
// turns Ctrl-C, SIGTERM and SIGHUP into a stop request. The steps of a run
// below stand in the order main takes them.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <new>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "caselines.h"
#include "diagnosis.h"
#include "dirlock.h"
#include "failedfile.h"
#include "fileexit.h"
#include "model/runtimeenv.h"
#include "namesfile.h"
#include "ownfile.h"
#include "ownstreams.h"
#include "platedecks.h"
#include "reach.h"
#include "rundir.h"
#include "runfiles.h"
#include "runtimestart.h"
#include "runwatch.h"
#include "stopsignals.h"
#include "tally.h"

extern "C" std::int32_t IDRELM(std::int32_t code);

namespace fs = std::filesystem;
using namespace drelm::host;

namespace {

// The stack of the engine's thread: the engine keeps its large work arrays
// on the stack of the thread that calls it.
constexpr std::size_t ENGINE_STACK = std::size_t{512} << 20;

void usage(std::FILE* out) {
  std::fprintf(out,
               "usage: drelm INPUT_FILE [--out DIR]\n"
               "       drelm --help | --version\n"
               "\n"
               "Runs one analysis of INPUT_FILE. The run's files are written into DIR\n"
               "(default: the directory of INPUT_FILE), named after the input file's base\n"
               "name, together with the names file Names.dat. Ctrl-C, SIGTERM or SIGHUP\n"
               "asks the engine to stop at its next check. The exit status is the engine's\n"
               "status word (0 completed, 4 stopped; 255 when it does not fit), except\n"
               "that a run the engine completed ends with 1 when a load case or\n"
               "combination it analysed did not reach its full load.\n");
}

// --- Reading the command line ---

struct Args {
  std::string input, outDir;
};

// The command line into ARGS; the host's exit status when it ends here:
// help, version, or a call it cannot take.
std::optional<int> readArguments(int argc, char** argv, Args& args) {
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--help" || a == "-h") {
      usage(stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("drelm %s\n", DRELM_VERSION);
      return 0;
    }
    if (a == "--out") {
      if (k + 1 >= argc) {
        std::fprintf(stderr, "drelm: --out needs a directory\n");
        return EXIT_USAGE;
      }
      args.outDir = argv[++k];
    } else if (a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "drelm: unknown option %s\n", a.c_str());
      usage(stderr);
      return EXIT_USAGE;
    } else if (args.input.empty()) {
      args.input = a;
    } else {
      std::fprintf(stderr, "drelm: more than one input file given\n");
      return EXIT_USAGE;
    }
  }
  if (!args.input.empty()) return std::nullopt;
  usage(stderr);
  return EXIT_USAGE;
}

// A value the OpenMP runtime would end the process on, hang on or misread
// is refused before the runtime reads it, and before anything is written.
bool runtimeEnvRefused() {
  const drelm::RuntimeEnvProblem bad = drelm::runtimeEnvProblem([](const char* n) { return std::getenv(n); });
  if (bad) std::fprintf(stderr, "drelm: %s=\"%s\" %s\n", bad.variable.c_str(), bad.value.c_str(), bad.why.c_str());
  return static_cast<bool>(bad);
}

// --- Before anything is written ---

// The input must be a regular file that can be read (a directory, a missing
// file or one without read permission would leave the run's files beside it
// for nothing).
bool readableInput(const fs::path& p, std::string& why) {
  std::error_code ec;
  const fs::file_status st = fs::status(p, ec);
  if (ec || !fs::exists(st)) {
    why = ec ? ec.message() : std::strerror(ENOENT);
    return false;
  }
  if (fs::is_directory(st)) {
    why = "it is a directory";
    return false;
  }
  if (!fs::is_regular_file(st)) {
    why = "it is not a regular file";
    return false;
  }
  // Without waiting: a pipe put in its place since would hold the host here.
  const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  ::close(fd);
  return true;
}

// The output directory, made when it is not there, once the input is known
// to be readable; the exit status when either fails.
std::optional<int> makeOutputDirectory(const RunNames& names) {
  std::string why;
  if (!readableInput(reachable(names.input), why)) return fileFailure(names.input, false, why.c_str());
  const fs::path dir = reachable(names.dir);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!ec && fs::is_directory(dir)) return std::nullopt;
  std::fprintf(stderr, "drelm: cannot create the output directory %s\n", names.dir.c_str());
  return EXIT_FILE;
}

// The run writes every one of its files, and the host itself writes the
// names file and clears the stop file: none of them may be the input.
bool overwritesInput(const RunNames& names) {
  auto isInput = [&](const fs::path& p) {
    std::error_code e;
    return p.lexically_normal() == names.input || fs::equivalent(reachable(p), reachable(names.input), e);
  };
  bool clash = isInput(names.dir / "Names.dat");
  for (int line = FIRST_OUTPUT_LINE; line <= LAST_NAMES_LINE; ++line)
    clash = clash || isInput(names.dir / names.of(line));
  if (clash)
    std::fprintf(stderr, "drelm: %s would be overwritten by the run's own files; rename it or give --out\n",
                 names.given.c_str());
  return clash;
}

// --- The run's directory, locked ---

// A run whose directory the host holds: from here on its files are reached
// through the directory locked, whatever becomes of its name (moved aside
// during the run, with another run started under it, it still holds this
// run's files).
struct Run {
  const RunNames& names;
  const RunDir dir;
  const int locked;  // the descriptor that holds the lock

  fs::path file(int line) const { return dir.file(names.of(line)); }
};

// A file the host reads after the run that is there as something other than
// a regular file or a directory (which the engine refuses itself): a device
// or a pipe, which may never end.
bool unreadableInPlace(const fs::path& p) {
  std::error_code ec;
  const fs::file_status st = fs::status(p, ec);
  return !ec && fs::exists(st) && !fs::is_regular_file(st) && !fs::is_directory(st);
}

// A start the host refuses once it holds the directory, as one the engine
// refuses: the case status file an earlier run left is made anew, empty, so
// that its outcomes do not stand for this run (a link there is replaced, a
// pipe or a device left alone, none made where there was none); no other
// report changes. STATUS is the exit status of the refusal.
int refusedStart(const Run& run, int status) {
  const fs::path p = run.file(11);
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) return status;
  if (S_ISLNK(st.st_mode) && ::stat(p.c_str(), &st) == 0 &&
      (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISCHR(st.st_mode)))
    return status;
  bool opened = false;
  putOwnFile(p, "", opened, true);
  return status;
}

// The engine's working directory, the pipe the host waits on and the host's
// own files of the run; the exit status when the run cannot start. What can
// refuse the start is looked at before the host writes anything: a refused
// start changes no report of the run.
std::optional<int> prepareRun(const Run& run) {
  // The host reads the input echo and the case status file after the run:
  // a device in the place of either ends the run before it starts.
  for (int line : {6, 11})
    if (unreadableInPlace(run.file(line)))
      return refusedStart(run, unreadableFile(run.dir.now(), run.names.of(line), line));
  if (fchdir(run.locked) != 0) {
    std::fprintf(stderr, "drelm: cannot enter %s: %s\n", run.dir.now().c_str(), std::strerror(errno));
    return EXIT_FILE;
  }
  if (!openWakePipe()) {
    std::fprintf(stderr, "drelm: cannot start the engine\n");
    return refusedStart(run, EXIT_USAGE);
  }
  for (const std::string& own : {std::string("Names.dat"), run.names.of(18)})
    if (const int refused = hostFileRefused(run.dir, own)) return refusedStart(run, refused);
  if (const int failed = writeHostFile(run.dir, "Names.dat", run.names.text())) return refusedStart(run, failed);
  // A stale stop request of an earlier run must not stop this one.
  if (const int failed = writeHostFile(run.dir, run.names.of(18), "")) return refusedStart(run, failed);
  return std::nullopt;
}

// --- The engine's thread ---

struct Engine {
  pthread_t thread;
  std::atomic<bool> done{false};
  std::int32_t status = 0;
};

void* engineThread(void* arg) {
  Engine* engine = static_cast<Engine*>(arg);
  engine->status = IDRELM(6);
  engine->done = true;
  wake();
  return nullptr;
}

// Starts the engine on a thread of its own, with room on its stack; false,
// saying why, when the thread cannot be made.
bool startEngine(Engine& engine) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, ENGINE_STACK);
  blockStopSignals(SIG_BLOCK);
  const int notStarted = pthread_create(&engine.thread, &attr, engineThread, &engine);
  blockStopSignals(SIG_UNBLOCK);
  if (notStarted != 0) {
    // As a rule the memory of its stack, under a limit of the address space.
    std::fprintf(stderr, "drelm: cannot start the engine: its thread of a %zu MB stack cannot be created: %s\n",
                 ENGINE_STACK >> 20, std::strerror(notStarted));
    return false;
  }
  pthread_attr_destroy(&attr);
  return true;
}

// The names of the files whose writing the host watches from before the
// engine starts: a report an earlier run left is not this run's.
std::vector<std::string> watchedNames(const RunNames& names) {
  std::vector<std::string> watched;
  for (int line : {6, 7, 8, 10, 11, 13}) watched.push_back(names.of(line));
  const PlateDecks decks = plateDecks(names);
  watched.insert(watched.end(), {decks.numeric, decks.keyword});
  return watched;
}

// --- The closing ---

// The reports this run wrote, where they are now, after the plate decks of
// a run that writes them only: one left by an earlier run, or one the run
// emptied at its start and never wrote to, is not named.
void listReports(const Run& run, RunFiles& written) {
  const PlateDecks decks = plateDecks(run.names);
  const struct {
    const char* what;
    const std::string& name;
  } reports[] = {{"Plate deck", decks.numeric},
                 {"Keyword deck", decks.keyword},
                 {"Results report", run.names.of(7)},
                 {"Summary", run.names.of(8)},
                 {"Input echo", run.names.of(6)},
                 {"Runtime log", run.names.of(10)}};
  const char* gap = "\n";
  for (const auto& r : reports) {
    std::error_code ec;
    const auto size = fs::file_size(run.dir.file(r.name), ec);
    if (!written.written(r.name) || ec || size == 0) continue;
    std::printf("%s%-15s %s\n", gap, r.what, run.dir.shown(r.name).c_str());
    gap = "";
  }
}

// The host's exit status for the engine's STATUS.
int exitStatus(std::int32_t status, const CaseFollower& cases) {
  if (status == 0) return shortOfLoad(cases.cases()) ? 1 : 0;
  return status >= 1 && status <= 255 ? status : 255;
}

// What the run came to, once the engine has ended with STATUS: the rest of
// its case lines, the final message, the diagnosis of a fatal error, the
// tally of its cases and the list of its reports; the host's exit status.
int closeRun(const Run& run, std::int32_t status, CaseFollower& cases, RunFiles& written, std::FILE* caseLines) {
  cases.finish(caseLines);
  // A status file that became unreadable during the run: its cases cannot
  // be told, so the run cannot pass for complete.
  if (cases.unreadable() && (status == 0 || status == 4)) return unreadableFile(run.dir.now(), run.names.of(11), 11);
  // The files are where the directory is now, which the paths below name.
  if (run.dir.moved())
    std::fprintf(stderr, "drelm: %s was moved during the run; its files are in %s\n", run.names.dir.c_str(),
                 run.dir.now().c_str());
  // The reader's warnings on the headings, which the run goes on after.
  if (written.written(run.names.of(10)))
    for (const std::string& l : inputWarnings(run.file(10))) std::fprintf(stderr, "drelm: %s\n", l.c_str());
  for (const std::string& l : finalMessage(status, run.dir, run.names.of(10))) std::printf("%s\n", l.c_str());
  // The diagnosis of a fatal error (the input line and its field, the pile)
  // goes with it to standard error; 41 names its file there already.
  if (status != 0 && status != 4 && status != EXIT_FILE)
    for (const std::string& l : fatalDiagnosis(run.file(10))) std::fprintf(stderr, "drelm: %s\n", l.c_str());
  // A run that writes the plate decks only analyses no case, as it means to.
  const bool decksOnly = written.written(plateDecks(run.names).numeric);
  const RunTally tally = runTally(cases, written, run.file(6), run.file(10), decksOnly);
  if (!tally.line.empty()) std::printf("    %s\n", tally.line.c_str());
  if (decksOnly)
    std::printf("    the run writes the plate model's decks only (plate option 2) and analyses no case%s\n",
                tally.decksHold.empty() ? "" : ("; the decks hold " + tally.decksHold).c_str());
  listReports(run, written);
  std::fflush(stdout);
  return exitStatus(status, cases);
}

// The host's work from its arguments to its exit status; a failed
// allocation of its own leaves it as std::bad_alloc, never while the engine
// runs.
int hostMain(int argc, char** argv) {
  // Before any thread: the runtime reads these when it starts.
  startRuntimeLean();
  // From the start: a stop asked for before the engine runs is honoured at
  // its first check.
  catchStopSignals();
  // A size limit or a pipe whose reader has gone is a file that cannot be
  // written (41, the file named), not the end of the process.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);

  Args args;
  if (const auto end = readArguments(argc, argv, args)) return *end;
  // Before the host enters the run's directory: the paths the user gave
  // are reached from here.
  holdStartDirectory();
  if (runtimeEnvRefused()) return EXIT_USAGE;
  RunNames names;
  if (const std::string why = nameRun(args.input, args.outDir, names); !why.empty()) {
    std::fprintf(stderr, "drelm: %s\n", why.c_str());
    return EXIT_USAGE;
  }
  if (const auto end = makeOutputDirectory(names)) return *end;
  if (overwritesInput(names)) return EXIT_USAGE;
  // The host's lines would be lost in a file the run makes anew.
  if (standardStreamIsRunFile(names)) return EXIT_USAGE;

  // One run per directory: nothing of it is written before its lock is held.
  const int locked = lockDirectory(names.dir);
  if (locked < 0) return EXIT_FILE;
  const Run run{names, RunDir(names.dir, locked), locked};
  if (const auto end = prepareRun(run)) return *end;

  Engine engine;
  RunFiles written(run.dir.path(), watchedNames(names));
  CaseFollower cases(run.file(11), run.file(10), run.file(6), written);
  // Everything the watch needs is made before the engine starts: from then
  // on nothing may leave this function before the engine has ended.
  RunWatch watch(run.dir, names.of(18), run.file(13), written, cases);
  if (!startEngine(engine)) return EXIT_USAGE;
  watch.until(engine.done);
  pthread_join(engine.thread, nullptr);
  watch.clearProgress();
  if (watch.starved()) throw std::bad_alloc();
  return closeRun(run, engine.status, cases, written, watch.caseLines());
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return hostMain(argc, argv);
  } catch (const std::bad_alloc&) {
    // Without memory the host cannot tell what the run came to: its status
    // file and runtime log do, where the engine got as far as writing them.
    std::fputs("drelm: the memory the host needs cannot be allocated; the run's status file and runtime log "
               "tell what the engine did\n",
               stderr);
    return EXIT_MEMORY;
  }
}
