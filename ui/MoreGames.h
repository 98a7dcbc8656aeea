#pragma once
#include "engine/behaviour/Behaviour.h"
#include "engine/components/Label.h"

// The more-games button: opens the maker's page in the store.
class MoreGames : public eng::Cloneable<MoreGames, eng::Behaviour> {
public:
    eng::Label* moregame = nullptr;

    void start() override;
    void OpenUrl();
    bool invoke(std::string_view operation) override;

    void references(eng::References& r) override { r(moregame); }
};
