// Every test starts from the tables and the file layer as a run starts from
// them, whatever the tests run before it in the same process left there:
// they are global, and the test binary may run whole, in any order.
#include <gtest/gtest.h>

#include "model/fileio.h"
#include "model/tables.h"

namespace drelm::test {
namespace {

class FreshTables : public ::testing::EmptyTestEventListener {
  // Called before the test's fixture is built, so a fixture's own set-up
  // writes on cleared tables.
  void OnTestStart(const ::testing::TestInfo&) override {
    // A unit left connected would keep its file name from this test's own.
    io::CLOSEALL();
    io::clearFailure();
    io::forgetWorkFiles();
    io::whileWaitingForPipe(nullptr);
    clearTables();
  }
};

const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshTables);
  return true;
}();

}  // namespace
}  // namespace drelm::test
