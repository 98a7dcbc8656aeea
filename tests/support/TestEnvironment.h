#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "ads/sdk/ScriptedAdvertisingSdk.h"
#include "engine/log/Log.h"

// What every test stands on, made before the test's own members and taken down after them:
//   - every process-wide value put back as a new process has it (eng::ProcessValues), before
//     the test and again after it;
//   - a folder of the test's own, named by suite, test and process, holding data/ (the game's
//     data folder) and assets/ (the resource root) unless the shipped assets are asked for;
//     removed afterwards, but kept when the test failed, and its path printed;
//   - the random generator seeded with seed();
//   - the scripted advertising SDK installed as the current one, unless the game's own
//     offline SDK is asked for (a whole game played as it ships);
//   - the log captured.
// Declare it as a fixture's first member (or first local in a plain test). Environments
// nest: an inner one (a case of its own inside a test) has a folder of its own and, when it
// ends, puts the outer one back.
class TestEnvironment {
public:
    enum class Assets { Own, Shipped };
    enum class Ads { Scripted, Offline };
    // Memory: a memory-backed folder where there is one (saves sync in no time); Disk: the
    // system's temporary folder, for a test about what a slow write lets happen meanwhile.
    enum class Storage { Memory, Disk };

    // The seed every test starts from unless QUILLMERE_TEST_SEED gives another (the seed
    // sweep, tools/tests/seed_sweep.sh).
    static constexpr std::uint64_t kSeed = 11;
    static std::uint64_t seed();

    explicit TestEnvironment(Assets assets = Assets::Own, Ads sdk = Ads::Scripted,
                             Storage storage = Storage::Memory);
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    // The game quits and the same program starts again: the game's own process-wide values
    // put back and the generator seeded again; what the program set up before the first
    // screen (folders, settings, the SDK, the front end's hooks, log sinks) stays.
    void restartProcess();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path operator/(const std::string& p) const { return folder_ / p; }
    const std::filesystem::path& data() const { return data_; }
    const std::filesystem::path& assets() const { return assets_; }

    // The checkout's shipped assets and the build folder.
    static std::filesystem::path shippedAssets();
    static std::filesystem::path sourceDir();
    static std::filesystem::path binaryDir();

private:
    // First member: resets before the others are made and after they are gone, then puts
    // back the environment this one is inside, if any.
    struct Reset {
        explicit Reset(TestEnvironment* outerEnvironment);
        ~Reset();
        TestEnvironment* outer;
    } reset_;
    void install();
    std::filesystem::path folder_, data_, assets_;
    Ads sdk_;

public:
    ScriptedAdvertisingSdk ads;
    eng::LogCapture log;
};
