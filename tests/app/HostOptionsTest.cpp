/*
 * Feeds command lines to parseHostOptions and checks both the filled options and the error text.
 * All tests go through the parse helper, which builds an argv from strings and passes on the extra
 * options and the name of a scene. Accepted input is checked by value, refused input by a false
 * result and often by the wording of the message. Each case starts with a fresh HostOptions, so
 * nothing carries over from one command line to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HostOptions.h"

namespace {

bool parse(std::vector<std::string> args, HostOptions& options, std::string& error,
           const std::vector<HostOptionSpec>& extra = {}, const std::string& scene = "") {
    // The first argument stands for the program name. It is inserted before any pointer is taken,
    // because inserting may move the strings and leave earlier pointers dangling.
    args.insert(args.begin(), "game-host");
    std::vector<char*> argv;
    // The parser receives pointers to mutable characters, as main would; they stay valid until
    // `args` goes away at the end of this helper.
    for (auto& a : args) argv.push_back(&a[0]);
    return parseHostOptions(static_cast<int>(argv.size()), argv.data(), options, error, extra, scene);
}

TEST(HostOptions, ReadsEveryOption) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--assets", "a", "--writable", "w", "--seconds", "2.5", "--settings", "s.json",
                       "--realtime", "--verbose"},
                      options, error));
    EXPECT_EQ(options.assets, "a");
    EXPECT_EQ(options.writable, "w");
    EXPECT_DOUBLE_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.settings, "s.json");
    EXPECT_TRUE(options.realTime);
    EXPECT_TRUE(options.verbose);
}

TEST(HostOptions, RefusesBadInput) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"}, {"--seconds", "soon"}, {"--seconds", "-1"}, {"--seconds", "nan"},
        {"--seconds", "1e9"}, {"--assets"}, {"--frobnicate"},
    };
    // The list covers a missing value, a word, a negative number, a value that is not a number,
    // one that is too large and an unknown option; each must also leave an error text.
    for (const auto& args : bad) {
        HostOptions options;
        std::string error;
        EXPECT_FALSE(parse(args, options, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(HostOptions, ReadsTheOptionsScenesDeclare) {
    const std::vector<HostOptionSpec> extra = {{"song", true, ""}, {"autoplay", false, ""}};
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--song", "1001", "--autoplay", "--song", "1002"}, options, error, extra));
    // A repeated option keeps each of its values in order, and value() answers with the last one:
    // 1001 and 1002 are both stored, and 1002 is returned.
    EXPECT_EQ(options.value("song"), "1002");
    EXPECT_EQ(options.extra.at("song").size(), 2u);
    EXPECT_TRUE(options.has("autoplay"));
    EXPECT_FALSE(options.has("mode"));
    EXPECT_EQ(options.value("mode", "0"), "0");

    HostOptions missing;
    EXPECT_FALSE(parse({"--song"}, missing, error, extra));
    // The option is refused because this list does not declare it, even though a value follows it.
    EXPECT_FALSE(parse({"--mode", "1"}, missing, error, extra));
}

// A scene's whole-number option takes exactly an int: no silent wrap-around, no 0 for a word.
TEST(HostOptions, WholeNumberOptionsAreChecked) {
    // Only the first of the two is marked as a whole number, so the second can show that an
    // unmarked option still takes any text.
    const std::vector<HostOptionSpec> extra = {{"coins", true, "", kWholeNumber}, {"sort", true, ""}};
    const struct {
        const char* text;
        bool accepted;
        int value;
    } cases[] = {
        {"0", true, 0},           {"-7", true, -7},          {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},              {"2147483648", false, 0},
        {"99999999999", false, 0}, {"-2147483649", false, 0}, {"abc", false, 0},
        {"", false, 0},           {"12abc", false, 0},       {"1.5", false, 0},
        {" 5", false, 0},         {"+5", false, 0},          {"-", false, 0},
    };
    // The table goes one step past each end of the int range: 2147483647 passes and 2147483648
    // fails. The lowest value is written as -2147483647 - 1 because the literal 2147483648 does
    // not fit an int.
    for (const auto& c : cases) {
        HostOptions options;
        std::string error;
        EXPECT_EQ(parse({"--coins", c.text}, options, error, extra), c.accepted) << c.text;
        if (c.accepted) {
            // The fallback 42 is none of the expected values, so a parser that accepted the text
            // but lost the number would be noticed.
            EXPECT_EQ(options.number("coins", 42), c.value) << c.text;
        } else {
            EXPECT_NE(error.find("--coins takes a whole number"), std::string::npos) << error;
        }
    }
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--sort", "abc"}, options, error, extra));
    // An option that was not given answers with the fallback.
    EXPECT_EQ(options.number("coins", 42), 42);
}

// Each declared option refuses what its scene does not know, naming what it takes; a flag
// another scene declares is refused as not this scene's.
TEST(HostOptions, DeclaredValuesAreCheckedAgainstTheScene) {
    // The numbers after kWholeNumber are the lowest and the highest accepted value. The first
    // option leaves out the highest, and its message then names 2147483647.
    const std::vector<HostOptionSpec> extra = {
        {"coins", true, "", kWholeNumber, 0},
        {"mode", true, "", kWholeNumber, 0, 5},
        hostWords("tab", "", {"hero", "GF", "note"}),
        hostText("until", "", "a number of seconds", [](const std::string& text) {
            double seconds = 0;
            // The check reuses the parser's own reading of seconds, so -3 is refused here as well.
            return parseSeconds(text, seconds);
        }),
        hostFlag("autoplay", ""),
    };
    const struct {
        std::vector<std::string> args;
        const char* error;  // nullptr: accepted
    } cases[] = {
        {{"--coins", "0"}, nullptr},
        {{"--coins", "-100"}, "--coins takes a whole number from 0 to 2147483647: not \"-100\""},
        {{"--mode", "5"}, nullptr},
        {{"--mode", "6"}, "--mode takes a whole number from 0 to 5"},
        {{"--tab", "GF"}, nullptr},
        {{"--tab", "hats"}, "--tab takes hero, GF or note: not \"hats\""},
        {{"--tab", "gf"}, "--tab takes hero, GF or note"},
        {{"--until", "2.5"}, nullptr},
        {{"--until", "-3"}, "--until takes a number of seconds"},
        {{"--autoplay"}, nullptr},
        {{"--song", "1001"}, "--song is not an option of the home scene"},
    };
    for (const auto& c : cases) {
        HostOptions options;
        std::string error;
        const bool accepted = parse(c.args, options, error, extra, "home");
        EXPECT_EQ(accepted, c.error == nullptr) << c.args[0] << " " << error;
        if (c.error) {
            // The message has to begin with the expected text, so a table entry may leave out the
            // end, such as the quoted value.
            EXPECT_EQ(error.find(c.error), 0u) << error;
        }
    }
}

TEST(HostOptions, HelpNamesAScene) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--help", "results"}, options, error));
    EXPECT_TRUE(options.help);
    EXPECT_EQ(options.helpScene, "results");
    HostOptions all;
    ASSERT_TRUE(parse({"--help", "--verbose"}, all, error));
    // A word that starts with dashes after --help is read as the next option and not as a scene
    // name.
    EXPECT_EQ(all.helpScene, "");
}

}  // namespace

TEST(HostOptions, TapsAPointOrALane) {
    HostOptions options;
    std::string error;
    // The three forms are a point at a time, a lane at a time, and a point at a time counted from
    // the start of a named scene.
    ASSERT_TRUE(parse({"--tap", "360,640@1.5", "--tap", "2@4.25", "--tap", "110,187@GameOver+8"}, options, error));
    ASSERT_EQ(options.taps.size(), 3u);
    // A lane of -1 marks a tap that is given as a point.
    EXPECT_EQ(options.taps[0].lane, -1);
    EXPECT_FLOAT_EQ(options.taps[0].x, 360);
    EXPECT_DOUBLE_EQ(options.taps[0].at, 1.5);
    EXPECT_EQ(options.taps[0].scene, "");
    EXPECT_EQ(options.taps[1].lane, 2);
    EXPECT_DOUBLE_EQ(options.taps[1].at, 4.25);
    EXPECT_EQ(options.taps[2].scene, "GameOver");
    EXPECT_DOUBLE_EQ(options.taps[2].at, 8);
    // The window's edges are on it.
    HostOptions edges;
    EXPECT_TRUE(parse({"--tap", "0,0@1", "--tap", "720,1440@1", "--tap", "3@0"}, edges, error)) << error;
    // These lie just outside what is accepted above: lane 4 where 3 passes, x 721 where 720
    // passes, y 1441 where 1440 passes. A scene needs a plus sign and a time that is not negative,
    // and its name is matched with its exact case.
    for (const char* bad : {"2", "@1", "12@1", "-1@1", "4@1", "9@1", "x@1", "2@-1", "2@soon", "1,2", "1,@3",
                            "1,2@GameOver", "1,2@GameOver+", "1,2@GameOver+-1", "1,2@Results+8", "1,2@gameover+8",
                            "721,640@1", "360,1441@1", "-1,640@1", "360,-0.5@1"}) {
        HostOptions refused;
        EXPECT_FALSE(parse({"--tap", bad}, refused, error)) << bad;
    }
}
