// The main of every test executable: GoogleTest's own, plus every process-wide value put back
// as a new process has it around each test, fixture or not, so no test leans on another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "engine/process/ProcessValues.h"

namespace {

class FreshProcessValues : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { eng::ProcessValues::reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { eng::ProcessValues::reset(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (const char* seed = std::getenv("QUILLMERE_TEST_SEED"); seed && *seed)
        std::cout << "Seeding the tests' random generator with QUILLMERE_TEST_SEED=" << seed << "\n";
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessValues);
    return RUN_ALL_TESTS();
}
