#pragma once
#include <filesystem>
#include <string>

#include "tests/support/TestEnvironment.h"

// The test environment's folder of this test, for tests that lay out their own files in it
// (data/ and assets/ are there already).
class TempFolder {
public:
    TempFolder() = default;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string path() const { return env_.folder().string(); }
    std::filesystem::path operator/(const std::string& p) const { return env_ / p; }

private:
    TestEnvironment env_;
};
