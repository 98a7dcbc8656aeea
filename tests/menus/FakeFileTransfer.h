#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/FileTransfer.h"

// A front end that can move files, as the browser's: it records what the game offers and
// hands over the file a test "picks". Installed while it lives.
class FakeFileTransfer : public eng::FileTransfer {
public:
    FakeFileTransfer() { install(this); }
    ~FakeFileTransfer() override { install(nullptr); }
    FakeFileTransfer(const FakeFileTransfer&) = delete;
    FakeFileTransfer& operator=(const FakeFileTransfer&) = delete;

    bool offer(const std::string& fileName, const std::string& bytes) override {
        offered.push_back({fileName, bytes});
        return true;
    }
    void pick() override { ++picks; }
    std::optional<std::string> takePicked() override {
        auto out = std::move(picked);
        picked.reset();
        return out;
    }

    struct Offered {
        std::string name, bytes;
    };
    std::vector<Offered> offered;
    int picks = 0;
    std::optional<std::string> picked;  // set by a test: the file the player chose
};
