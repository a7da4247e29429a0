// What the player asked for, less motion or more contrast: their own word
// over the desktop's settings, which are asked only when needed.
#include <gtest/gtest.h>

#include "platform/desktop/desktop_comfort.h"

TEST(DesktopComfort, ReadsASwitchInItsCommonSpellings) {
    struct Case {
        const char* value;
        std::optional<bool> expected;
    };
    // The words are matched without regard to case, as "YES" and "On" show; empty text, unknown
    // words and a null pointer read as no answer.
    const Case cases[] = {{"1", true},  {"true", true},   {"YES", true},   {"On", true},       {"0", false},
                          {"false", false}, {"No", false}, {"off", false}, {"", std::nullopt}, {"2", std::nullopt},
                          {"truee", std::nullopt}, {nullptr, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(readSwitch(c.value), c.expected) << (c.value ? c.value : "(unset)");
}

TEST(DesktopComfort, ThePlayersWordComesBeforeTheDesktops) {
    struct Case {
        std::optional<bool> motion, contrast;
        bool option;
        DesktopComfort desktop;
        bool reducedMotion, moreContrast, desktopAsked;
    };
    // Each row gives the two switches, the option, the desktop's answer, then the expected pair
    // and whether the desktop was asked: it is asked only while a switch is unset, and in the last
    // two rows the option makes contrast more even against a switch and a desktop that say no.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false, {true, true}, true, true, true},
        {std::nullopt, std::nullopt, false, {false, false}, false, false, true},
        {false, std::nullopt, false, {true, true}, false, true, true},
        {true, false, false, {false, true}, true, false, false},
        {false, false, true, {true, false}, false, true, false},
        {std::nullopt, false, true, {true, false}, true, true, true},
    };
    for (const Case& c : cases) {
        bool asked = false;
        // The flag proves the desktop is read only on demand, through this callback.
        const DesktopComfort got = decideComfort(c.motion, c.contrast, c.option, [&] {
            asked = true;
            return c.desktop;
        });
        EXPECT_EQ(got.reducedMotion, c.reducedMotion);
        EXPECT_EQ(got.moreContrast, c.moreContrast);
        EXPECT_EQ(asked, c.desktopAsked);
    }
}
