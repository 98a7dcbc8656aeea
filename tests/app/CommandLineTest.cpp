/*
 * Feeds argument lists straight to the parser, with no process started, and checks the action, the
 * options or the error text that comes back. One test covers accepted input and defaults, one runs
 * a table of rejected input, and the last bounds the length of a message. The tests share no
 * state, so their order does not matter.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using Action = CommandLine::Action;

TEST(CommandLine, ReadsEveryOption) {
    // Two values sit at the top of their ranges: 18446744073709551615 is 2^64 - 1, and one frame
    // more than 1000000000 is rejected in the next test.
    auto r = CommandLine::parse({"--data-dir", "/tmp/q", "--assets", "a/", "--seed", "18446744073709551615", "--headless",
                                 "--screen", "4", "--frames", "1000000000", "--screenshot", "s.png", "--no-ads",
                                 "--dump-tree"});
    ASSERT_EQ(r.action, Action::Run) << r.error;
    const AppOptions& o = r.options;
    EXPECT_EQ(o.dataDir, "/tmp/q");
    EXPECT_EQ(o.assetsDir, "a/");
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.firstScreen, 4);
    EXPECT_EQ(o.frames, 1000000000);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_TRUE(o.noAds);
    EXPECT_TRUE(o.dumpTree);

    auto plain = CommandLine::parse({});
    EXPECT_EQ(plain.action, Action::Run);
    EXPECT_EQ(plain.options.firstScreen, 0);
    EXPECT_EQ(plain.options.frames, 0) << "no limit unless asked";
    // Empty rather than 0, because 0 is itself a seed that can be asked for, as the next check
    // shows.
    EXPECT_FALSE(plain.options.seed.has_value());
    EXPECT_EQ(CommandLine::parse({"--seed", "0"}).options.seed, 0u);
    // The action is Help although another valid option comes first.
    EXPECT_EQ(CommandLine::parse({"--headless", "--help"}).action, Action::Help);
    EXPECT_EQ(CommandLine::parse({"--version"}).action, Action::Version);
}

TEST(CommandLine, RejectsWrongArgumentsNamingThem) {
    // `named` is looked for as a substring. A bad value is expected in quotes; where the value is
    // absent or empty, the option's own name must appear.
    struct Case {
        std::vector<std::string> args;
        std::string named;  // what the message must mention
    } cases[] = {
        {{"--bogus"}, "'--bogus'"},
        {{"-x"}, "'-x'"},
        {{""}, "''"},
        {{"--headless=1"}, "'--headless=1'"},
        {{"headless"}, "'headless'"},
        {{"--frames"}, "--frames"},
        {{"--frames", ""}, "--frames"},
        {{"--frames", "-1"}, "'-1'"},
        {{"--frames", "0"}, "'0'"},
        {{"--frames", "+5"}, "'+5'"},
        {{"--frames", "12abc"}, "'12abc'"},
        {{"--frames", "1e3"}, "'1e3'"},
        {{"--frames", " 7"}, "' 7'"},
        {{"--frames", "1000000001"}, "'1000000001'"},
        {{"--frames", "99999999999999999999999999999"}, "'99999999999999999999999999999'"},
        {{"--screen", "9"}, "'9'"},
        {{"--screen", "5"}, "'5'"},
        {{"--screen", "-1"}, "'-1'"},
        {{"--screen", "1.5"}, "'1.5'"},
        {{"--screen", "two"}, "'two'"},
        {{"--seed", "-5"}, "'-5'"},
        {{"--seed", "18446744073709551616"}, "'18446744073709551616'"},
        {{"--seed", "0x10"}, "'0x10'"},
        {{"--seed"}, "--seed"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--assets"}, "--assets"},
        {{"--screenshot"}, "--screenshot"},
        {{"--frames", "5", "--frames"}, "--frames"},
        {{"--frames", std::string("3\n\x1b[2J", 6)}, "'3\\x0a\\x1b[2J'"},
        // The next option is never taken as a value.
        {{"--data-dir", "--headless"}, "--data-dir needs a path, not the option '--headless'"},
        {{"--screenshot", "--no-ads"}, "--screenshot needs a path, not the option '--no-ads'"},
        {{"--assets", "--"}, "--assets needs a path, not the option '--'"},
        {{"--seed", "--frames", "3"}, "--seed needs a whole number from 0 to 18446744073709551615, not the option '--frames'"},
    };
    for (auto& c : cases) {
        auto r = CommandLine::parse(c.args);
        // Brackets keep empty and padded arguments visible in a failure: {"--frames", " 7"} is
        // shown as [--frames][ 7].
        std::string shown;
        for (auto& a : c.args) shown += "[" + a + "]";
        EXPECT_EQ(r.action, Action::Error) << shown;
        EXPECT_NE(r.error.find(c.named), std::string::npos) << shown << ": " << r.error;
    }
}

TEST(CommandLine, AHugeArgumentIsShownCutShort) {
    auto r = CommandLine::parse({"--" + std::string(100000, 'z')});
    ASSERT_EQ(r.action, Action::Error);
    // The argument is 100002 characters long, yet the whole message must stay below 200.
    EXPECT_LT(r.error.size(), 200u);
}
