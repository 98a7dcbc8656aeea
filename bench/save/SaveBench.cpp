// Save file figures: the codec in memory, and LoadSave / ValueSave through the file system
// beside the bare file operations they are built on, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/files/Files.h"
#include "save/SaveCodec.h"
#include "save/SaveValue.h"
#include "save/SavesXMLLogic.h"

namespace {

// The largest record the game makes: every language in the middle of a 20-word level,
// with hints on several words and a full set of decoys.
SaveValue fullRecord() {
    SaveValue v;
    const char* decoys[] = {"ab", "зя", "ou", "ёж", "ti", "ng", "ПР", "ab"};
    for (int l = 0; l < SaveValue::kLanguages; ++l) {
        v.progress_ended_levels[l] = 5 + l;
        for (int i = 0; i < 19; ++i) v.indexSolvedWords[l].push_back(i);
        v.indexTakeHintSmall[l] = {3, 7, 11, 15, 19};
        v.iTHS[l] = {0, 1, 2, 0, 1};
        v.indexTakeHint[l] = {2, 9, 16};
        v.falseName[l].assign(std::begin(decoys), std::end(decoys));
    }
    v.languageCount = 2;
    v.coins = 12345;
    return v;
}

const SaveValue& record(bool full) {
    static const SaveValue fresh, big = fullRecord();
    return full ? big : fresh;
}

void BM_Encode(benchmark::State& state) {
    SavesValuesData snapshot(record(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SaveCodec::encode(snapshot));
    state.SetLabel(state.range(0) ? "full" : "fresh");
}
BENCHMARK(BM_Encode)->Arg(0)->Arg(1);

void BM_Decode(benchmark::State& state) {
    std::string bytes = SaveCodec::encode(SavesValuesData(record(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(SaveCodec::decode(bytes));
    state.SetLabel((state.range(0) ? "full, " : "fresh, ") + std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_Decode)->Arg(0)->Arg(1);

// The generic record reader alone, as for a file in another layout.
void BM_DecodeGeneric(benchmark::State& state) {
    std::string bytes = SaveCodec::encode(SavesValuesData(record(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(SaveCodec::decodeGeneric(bytes));
    state.SetLabel(state.range(0) ? "full" : "fresh");
}
BENCHMARK(BM_DecodeGeneric)->Arg(0)->Arg(1);

// A data folder of its own on the disk the game would use, gone at the end.
struct Folder {
    Folder() {
        std::string base = std::filesystem::temp_directory_path() / "quillmere-bench-XXXXXX";
        path = ::mkdtemp(base.data());
        eng::Files::setPersistentDataPath(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

void BM_LoadSave(benchmark::State& state) {
    Folder folder;
    record(true).ValueSave();
    SaveValue v;
    for (auto _ : state) {
        v.LoadSave();
        benchmark::DoNotOptimize(v.coins);
    }
}
BENCHMARK(BM_LoadSave);

// Open, read and close a file of the full record's size.
void BM_BareRead(benchmark::State& state) {
    Folder folder;
    std::string path = folder.path + "/bare";
    std::string bytes = SaveCodec::encode(SavesValuesData(record(true)));
    eng::Files::writeAtomically(path, bytes);
    std::string buf(bytes.size() + 1, '\0');
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ssize_t n = ::read(fd, buf.data(), buf.size());
        ::close(fd);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_BareRead);

void BM_ValueSave(benchmark::State& state) {
    Folder folder;
    const SaveValue& v = record(true);
    for (auto _ : state) v.ValueSave();
}
BENCHMARK(BM_ValueSave)->UseRealTime();

// Write the same bytes to a temporary file, flush it to disk and rename it over the file;
// with the folder flushed too when the argument is 1, as a durable rename needs.
void BM_BareWrite(benchmark::State& state) {
    Folder folder;
    std::string path = folder.path + "/bare", tmp = path + ".tmp";
    std::string bytes = SaveCodec::encode(SavesValuesData(record(true)));
    for (auto _ : state) {
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::fsync(fd);
        ::close(fd);
        ::rename(tmp.c_str(), path.c_str());
        if (state.range(0)) {
            int dfd = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::fsync(dfd);
            ::close(dfd);
        }
    }
}
BENCHMARK(BM_BareWrite)->Arg(0)->Arg(1)->UseRealTime();

}  // namespace
