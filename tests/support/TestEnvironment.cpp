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

// The environment made last and still alive.
TestEnvironment* innermost = nullptr;

// QUILLMERE_TEST_TMPDIR when set; else memory-backed where there is such a place (the game
// syncs every save to disk), unless a disk is asked for.
fs::path base(TestEnvironment::Storage storage) {
    if (const char* own = std::getenv("QUILLMERE_TEST_TMPDIR"); own && *own) return own;
    std::error_code ec;
    if (storage == TestEnvironment::Storage::Memory && fs::is_directory("/dev/shm", ec) &&
        ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return fs::temp_directory_path();
}

// "Suite.Test-pid", parameterised names' slashes made underscores, and "-2", "-3"... for
// environments inside it. The process id keeps apart a case run on its own and the same case
// in a shuffled run at the same time.
std::string folderName(int depth) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "outside-a-test";
    for (auto& c : name)
        if (c == '/') c = '_';
    name += "-" + std::to_string(::getpid());
    if (depth > 1) name += "-" + std::to_string(depth);
    return name;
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

TestEnvironment::Reset::Reset(TestEnvironment* outerEnvironment) : outer(outerEnvironment) {
    eng::ProcessValues::reset();
}

TestEnvironment::Reset::~Reset() {
    eng::ProcessValues::reset();
    if (outer) outer->install();
}

TestEnvironment::TestEnvironment(Assets assets, Ads sdk, Storage storage) : reset_(innermost), sdk_(sdk) {
    int depth = 1;
    for (const TestEnvironment* e = reset_.outer; e; e = e->reset_.outer) ++depth;
    innermost = this;
    folder_ = base(storage) / "quillmere-tests" / folderName(depth);
    std::error_code ec;
    fs::remove_all(folder_, ec);
    data_ = folder_ / "data";
    fs::create_directories(data_);
    if (assets == Assets::Shipped) {
        assets_ = shippedAssets();
    } else {
        assets_ = folder_ / "assets";
        fs::create_directories(assets_);
    }
    install();
}

void TestEnvironment::install() {
    eng::Files::setPersistentDataPath(data_.string());
    eng::Resources::setRoot(assets_.string());
    eng::Random::seed(seed());
    if (sdk_ == Ads::Scripted) AdvertisingSdk::setCurrent(&ads);
}

void TestEnvironment::restartProcess() {
    eng::ProcessValues::resetPlay();
    eng::Random::seed(seed());
}

TestEnvironment::~TestEnvironment() {
    AdvertisingSdk::setCurrent(nullptr);
    innermost = reset_.outer;
    if (::testing::Test::HasFailure()) {
        std::cerr << "The failed test's folder is kept: " << folder_.string() << "\n";
    } else {
        std::error_code ec;
        // A test may leave a folder it made read-only.
        for (auto it = fs::recursive_directory_iterator(folder_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder_, ec);
    }
}

std::filesystem::path TestEnvironment::shippedAssets() { return sourceDir() / "assets"; }
std::filesystem::path TestEnvironment::sourceDir() { return QUILLMERE_SOURCE_DIR; }
std::filesystem::path TestEnvironment::binaryDir() { return QUILLMERE_BINARY_DIR; }
