#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "engine/files/Files.h"
#include "engine/process/ProcessValues.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

namespace {

// Memory-backed where there is such a place: the game syncs every save to disk.
fs::path base() {
    if (const char* own = std::getenv("QUILLMERE_TEST_TMPDIR"); own && *own) return own;
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

// "Suite.Test-pid", parameterised names' slashes made underscores. The process id keeps
// apart a case run on its own and the same case in a shuffled run at the same time.
std::string folderName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "outside-a-test";
    for (auto& c : name)
        if (c == '/') c = '_';
    return name + "-" + std::to_string(::getpid());
}

}  // namespace

std::uint64_t TestEnvironment::seed() {
    const char* text = std::getenv("QUILLMERE_TEST_SEED");
    if (!text || !*text) return kSeed;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(text, &end, 10);
    if (*end != '\0') {
        ADD_FAILURE() << "QUILLMERE_TEST_SEED must be a whole number, not \"" << text << "\"";
        return kSeed;
    }
    return n;
}

TestEnvironment::Reset::Reset() { eng::ProcessValues::reset(); }
TestEnvironment::Reset::~Reset() { eng::ProcessValues::reset(); }

TestEnvironment::TestEnvironment(Assets assets) {
    folder_ = base() / "quillmere-tests" / folderName();
    std::error_code ec;
    fs::remove_all(folder_, ec);
    data_ = folder_ / "data";
    fs::create_directories(data_);
    eng::Files::setPersistentDataPath(data_.string());
    if (assets == Assets::Shipped) {
        assets_ = shippedAssets();
    } else {
        assets_ = folder_ / "assets";
        fs::create_directories(assets_);
    }
    eng::Resources::setRoot(assets_.string());
    eng::Random::seed(seed());
    AdvertisingSdk::setCurrent(&ads);
}

TestEnvironment::~TestEnvironment() {
    AdvertisingSdk::setCurrent(nullptr);
    if (::testing::Test::HasFailure()) {
        std::cerr << "The failed test's folder is kept: " << folder_.string() << "\n";
        return;
    }
    std::error_code ec;
    // A test may leave a folder it made read-only.
    for (auto it = fs::recursive_directory_iterator(folder_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(folder_, ec);
}

std::filesystem::path TestEnvironment::shippedAssets() { return sourceDir() / "assets"; }
std::filesystem::path TestEnvironment::sourceDir() { return QUILLMERE_SOURCE_DIR; }
std::filesystem::path TestEnvironment::binaryDir() { return QUILLMERE_BINARY_DIR; }
