// quillmere-save: writes, prints and rewrites the game's save file.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "save/SaveCodec.h"
#include "save/SavesXMLLogic.h"
#include "tools/save/SaveJson.h"

namespace {

constexpr const char* kUsage =
    "usage: quillmere-save COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  fresh FILE        write a new player's record to FILE\n"
    "  dump FILE         print the record in FILE as JSON\n"
    "  write JSON FILE   write the record described by the JSON file (\"-\" reads standard input) to FILE\n"
    "\n"
    "Run 'quillmere-save COMMAND --help' for one command. The game's own save file is\n"
    "quillmere.brenholt in its data folder ($XDG_DATA_HOME/quillmere, or ~/.local/share/quillmere).\n";

// One row of the command table: the word typed, the exact number of arguments after it, and the
// text for its --help and for its argument errors.
struct Command {
    const char* name;
    int args;
    const char* help;
};

const Command kCommands[] = {
    {"fresh", 1,
     "usage: quillmere-save fresh FILE\n"
     "Writes a new player's record (all defaults) to FILE, replacing it. A FILE that holds no\n"
     "readable record is first kept beside it as FILE.damaged-<UTC time>.\n"},
    {"dump", 1,
     "usage: quillmere-save dump FILE\n"
     "Prints the record in FILE as JSON, members in the record's order. Exits with status 1\n"
     "when FILE is not a save file.\n"},
    {"write", 2,
     "usage: quillmere-save write JSON FILE\n"
     "Writes the record described by the JSON file to FILE (JSON \"-\" reads standard input).\n"
     "The JSON must be an object with exactly the members that 'dump' prints, each of its type;\n"
     "the five list members and progress_ended_levels hold 7 entries, one per language.\n"
     "A FILE that holds no readable record is first kept beside it as FILE.damaged-<UTC time>.\n"},
};

// For a wrong command line: the message and the general usage on standard error, status 2.
// Failures while doing the work go through fail, with status 1.
int usage(const std::string& message) {
    std::cerr << "quillmere-save: " << message << "\n" << kUsage;
    return 2;
}

int fail(const std::string& message) {
    std::cerr << "quillmere-save: " << message << "\n";
    return 1;
}

// Encodes the record and puts it at path, returning the exit status. The tests on the encoded
// bytes come before anything that touches the disk, so a refused record leaves the file at path
// alone.
int writeRecord(const SaveValue& v, const std::string& path) {
    // Never a file the game would refuse to read.
    const std::string bytes = SaveCodec::encode(SavesValuesData(v));
    if (bytes.size() > SaveCodec::kMaxFileSize)
        return fail("not writing " + path + ": the record takes " + std::to_string(bytes.size()) +
                    " bytes, and the game reads at most " + std::to_string(SaveCodec::kMaxFileSize));
    // Decoding the bytes just made applies the reader's own rules, so a record that can be encoded
    // but not read back is refused here.
    if (auto d = SaveCodec::decode(bytes); d.status != SaveCodec::Decoded::Status::Record)
        return fail("not writing " + path + ": the game would not read the record: " + d.reason);
    // Keep a damaged file, as the game does, so that nothing saved is lost.
    int sink = eng::Log::addSink([](const eng::LogLine& l) { std::cerr << "quillmere-save: " << l.text << "\n"; });
    // The sink is there for this one call, so that what it logs shows on standard error. Its
    // result is tested only after the sink has been removed, so no path leaves the sink behind.
    bool kept = SavesXMLLogic::keepDamagedFile(path);
    eng::Log::removeSink(sink);
    if (!kept) return fail("not writing " + path + ": it holds no readable record and cannot be kept");
    std::string error;
    // Comes after the damaged file has been kept, since this replaces what stands at path.
    if (!eng::Files::writeAtomically(path, bytes, &error)) return fail("cannot write " + path + ": " + error);
    return 0;
}

// Prints the record at path. Errors go to standard error, so standard output holds either the JSON
// or nothing when the file cannot be read or decoded.
int dump(const std::string& path) {
    auto bytes = eng::Files::exists(path) ? eng::Files::readAll(path) : std::nullopt;
    if (!bytes) return fail("cannot read " + path + ": " + (eng::Files::exists(path) ? "unreadable" : "no such file"));
    // Only the Record status leaves the switch; the other two return, so d.record is used below
    // only when there is a record.
    auto d = SaveCodec::decode(*bytes);
    switch (d.status) {
    case SaveCodec::Decoded::Status::Damaged:
        return fail(path + " is not a save file: " + d.reason);
    case SaveCodec::Decoded::Status::ForeignRoot:
        return fail(path + " is not a save file: its root object is not a SavesValuesData");
    case SaveCodec::Decoded::Status::Record:
        break;
    }
    SaveValue v;
    d.record->moveInto(v);
    std::cout << SaveJson::toJson(v);
    return std::cout.good() ? 0 : fail("cannot write to standard output");
}

// Reads and checks the whole JSON text before writeRecord is called, so a mistake in it leaves
// path untouched.
int write(const std::string& jsonPath, const std::string& path) {
    std::string text;
    if (jsonPath == "-") {
        std::ostringstream ss;
        // With empty input this sets ss's fail bit and text stays empty, which fromJson then
        // reports as invalid JSON.
        ss << std::cin.rdbuf();
        text = ss.str();
    } else {
        auto t = eng::Files::exists(jsonPath) ? eng::Files::readAll(jsonPath) : std::nullopt;
        if (!t) return fail("cannot read " + jsonPath);
        text = std::move(*t);
    }
    SaveValue v;
    std::string error;
    if (!SaveJson::fromJson(text, v, &error)) return fail((jsonPath == "-" ? "standard input" : jsonPath) + ": " + error);
    return writeRecord(v, path);
}

}  // namespace

// Finds the command first, then handles --help, unknown options and the argument count, in that
// order. The functions called at the end rely on the count having been checked when they index
// rest.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage("no command given");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << kUsage;
        return 0;
    }
    const Command* cmd = nullptr;
    for (const auto& c : kCommands)
        if (args[0] == c.name) cmd = &c;
    if (!cmd) return usage("unknown command " + eng::Log::quoted(args[0]));
    std::vector<std::string> rest(args.begin() + 1, args.end());
    // Help is looked for in all the arguments before they are checked, so "write --help" works
    // without its two file names.
    for (const auto& a : rest) {
        if (a == "--help" || a == "-h") {
            std::cout << cmd->help;
            return 0;
        }
    }
    // A lone "-" has size 1 and passes, since write takes it as standard input. A file whose name
    // starts with a dash has to be given as "./-name".
    for (const auto& a : rest)
        if (a.size() > 1 && a[0] == '-') {
            std::cerr << "quillmere-save: unknown option " << eng::Log::quoted(a) << "\n" << cmd->help;
            return 2;
        }
    if (static_cast<int>(rest.size()) != cmd->args) {
        std::cerr << "quillmere-save: " << cmd->name << " takes " << cmd->args
                  << (cmd->args == 1 ? " argument" : " arguments") << "\n"
                  << cmd->help;
        return 2;
    }
    // Dispatch is by name, and the last line takes whatever is neither fresh nor dump, which is
    // write alone today. A command added to kCommands needs its own branch here, or it would run
    // as write and might index past the end of rest.
    std::string name = cmd->name;
    if (name == "fresh") return writeRecord(SaveValue{}, rest[0]);
    if (name == "dump") return dump(rest[0]);
    return write(rest[0], rest[1]);
}
