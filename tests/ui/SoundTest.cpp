/*
 * Drives the click and level-complete sounds on headless screens and counts the plays that the
 * runner records. Most tests write a save, open a screen, press the sound switch or call a sound
 * method, then compare the save file, the two switch icons and the play counts. The flag lives in
 * two places, the save file and the static Click::souStatus, and much of the checking is about
 * when the second catches up with the first.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/components/AudioSource.h"
#include "screens/SoundView.h"
#include "ui/ButtonSoundLogic.h"
#include "ui/SoundClass.h"

namespace {

// Two screens that bring the sound view, the first with the sound switch and the
// level-complete sound wired as the board wires it.
class SoundTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        runtime().registerScreen(0, [this](eng::View& root) {
            ensureSoundView(root);
            addSoundSwitch(root, {440, 200, 200, 200});
            auto& board = root.addChild("Board");
            sound = &board.add<SoundClass>();
            addLevelCompleteSound(*sound);
        });
        runtime().registerScreen(1, [](eng::View& root) { ensureSoundView(root); });
    }

    // Write the save before calling this: the screen's Click takes its copy of the sound flag as
    // the screen starts.
    void open(int screen) {
        runtime().openScreen(screen);
        runner->stepFrames(2);
    }
    Click& screenClick() { return *runtime().root().getInChildren<Click>(); }
    void pressSwitch() { player->tap("SoundSwitch"); }
    bool onShown() { return player->view("SoundOn")->activeSelf(); }
    bool offShown() { return player->view("SoundOff")->activeSelf(); }

    SoundClass* sound = nullptr;
};

}  // namespace

TEST_F(SoundTest, ClickBeforeAnyClickStartedIsSilent) {
    // The static has to be false as in a new process, or the silence below would prove nothing.
    // Screen 2 has a click source but no Click component, so nothing there loads the flag.
    ASSERT_FALSE(Click::souStatus);
    runtime().registerScreen(2, [](eng::View& root) {
        auto& holder = root.addChild("soundgame");
        holder.add<eng::AudioSource>("click.wav");
    });
    open(2);
    Click::ClickSou();
    EXPECT_EQ(plays("click.wav"), 0);
}

TEST_F(SoundTest, ClickSouFollowsTheOldFlagUntilTheNextScreenClickSou2AtOnce) {
    writeSave(SaveValue{});
    open(0);
    Click::ClickSou();
    EXPECT_EQ(plays("click.wav"), 1);

    pressSwitch();  // sound off
    EXPECT_FALSE(saved().sound);
    // Counted after the press, so that a sound played by the tap on the switch itself doesn't
    // disturb the comparison.
    const int before = plays("click.wav");
    Click::ClickSou();
    EXPECT_EQ(plays("click.wav"), before + 1) << "ClickSou keeps the flag its screen started with";
    screenClick().ClickSou2();
    EXPECT_EQ(plays("click.wav"), before + 1) << "ClickSou2 reads the file";

    open(1);
    Click::ClickSou();
    EXPECT_EQ(plays("click.wav"), before + 1) << "the next screen's Click copied the new flag";
}

TEST_F(SoundTest, SwitchTwiceRestoresTheFlagAndTheViews) {
    for (bool initial : {true, false}) {
        SCOPED_TRACE(initial ? "starting on" : "starting off");
        SaveValue s;
        s.sound = initial;
        writeSave(s);
        open(0);
        EXPECT_EQ(onShown(), initial);
        EXPECT_EQ(offShown(), !initial);

        pressSwitch();
        EXPECT_EQ(saved().sound, !initial);
        EXPECT_EQ(onShown(), !initial);
        EXPECT_EQ(offShown(), initial);

        pressSwitch();
        EXPECT_EQ(saved().sound, initial);
        EXPECT_EQ(onShown(), initial);
        EXPECT_EQ(offShown(), !initial);
    }
}

TEST_F(SoundTest, SwitchChangesOnlyTheSoundFlag) {
    SaveValue s;
    s.coins = 999;
    s.languageCount = 4;
    s.progress_ended_levels[4] = 3;
    writeSave(s);
    open(0);
    pressSwitch();
    // The expected record differs in this one field. Comparing whole records also catches a switch
    // that writes back defaults over coins, language or level progress.
    s.sound = false;
    EXPECT_EQ(saved(), s);
}

TEST_F(SoundTest, LevelCompleteSoundPlaysTheJingle) {
    writeSave(SaveValue{});
    open(0);
    sound->ClickSound();
    EXPECT_EQ(plays("complete.wav"), 1);
}

TEST_F(SoundTest, SoundViewSurvivesScreenChangesOnce) {
    writeSave(SaveValue{});
    open(0);
    eng::View* first = runtime().findView("soundgame");
    ASSERT_NE(first, nullptr);
    open(1);
    open(0);
    EXPECT_EQ(runtime().findView("soundgame"), first);
    // Both roots are gathered into one list, so a duplicate left in either of them raises the
    // total above 2.
    std::vector<eng::AudioSource*> sources;
    runtime().root().getAllInChildren(sources);
    runtime().persistentRoot().getAllInChildren(sources);
    EXPECT_EQ(sources.size(), 2u) << "one click and one jingle, however many screens opened";
    Click::ClickSou();
    EXPECT_EQ(plays("click.wav"), 1);
}
