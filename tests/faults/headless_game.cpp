// A few whole games played by a script on the headless platform, for the
// faults that need a process of their own: a font set-up given through
// FONTCONFIG_FILE, and valgrind's memcheck.
//
//   lumeko_headless_game [--games N] [--expect-font FAMILY | --expect-built-in-font FAMILY]
//
// Each game bets, spins, settles and, when something is won, pays out; the
// coins must add up after each. With --expect-font the labels are drawn in
// that family from the machine's fonts; with --expect-built-in-font the
// machine has no font at all and the labels are drawn in the face built
// into the program. Either way, large coin totals must show every figure.
// Exits with 1 on a failure.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "game/state.h"
#include "platform/media/ttf_text_renderer.h"
#include "tests/support/game_harness.h"
#include "tests/support/number_ink.h"
#include "ui/label_text.h"

namespace {

constexpr long long kLongestSpinMs = 5480 + 200;  // 64 steps, then the catch-up
constexpr std::uint32_t kTextWhite = 0xFFFFFF;    // the coin total's text colour

struct Options {
    int games = 3;
    std::string expectedFamily;  // empty: any
    bool expectBuiltIn = false;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--games") == 0 && i + 1 < argc) options.games = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--expect-font") == 0 && i + 1 < argc) options.expectedFamily = argv[++i];
        else if (std::strcmp(argv[i], "--expect-built-in-font") == 0 && i + 1 < argc) {
            options.expectedFamily = argv[++i];
            options.expectBuiltIn = true;
        }
        else return false;
    }
    return options.games > 0;
}

void require(bool condition, const std::string& what) {
    if (!condition) throw std::runtime_error(what);
}

bool goDisabled(GameHarness& game) { return readBool(game.controls(), 图形按钮_go, prop::kDisabled); }

// One game: a coin on every figure and two more on one of them, the spin,
// and the payout of whatever was won.
void playOneGame(GameHarness& game, int number) {
    const double before = game.amount(标签_游戏币总数);
    for (const Slot& s : kSlots) game.click(s.plus);
    game.click(slot(1 + number % kSlotCount).plus, 2);
    game.click(图形按钮_go);
    require(goDisabled(game), "GO did not start a spin");
    game.advance(kLongestSpinMs);
    require(!goDisabled(game), "the spin did not end");
    const double win = game.amount(标签_赢得的游戏币);
    require(win >= 2, "a coin on every figure won nothing");
    game.click(图形按钮_go);
    game.advance(static_cast<long long>(win) * 50);
    require(game.text(标签_赢得的游戏币) == "0", "the payout did not end");
    require(game.amount(标签_游戏币总数) == before - 11 + win, "the coins do not add up");
}

// Pixels of the text colour inside the coin total's border.
int inkOfCoinTotal(GameHarness& game) {
    const Rect label = game.screenRect(标签_游戏币总数);
    int ink = 0;
    for (int y = label.y + 2; y < label.bottom() - 2; ++y)
        for (int x = label.x + 2; x < label.right() - 2; ++x) ink += game.pixel(x, y) == kTextWhite;
    return ink;
}

void checkFont(GameHarness& game, const Options& options) {
    auto* text = dynamic_cast<TtfTextRenderer*>(&game.platform.text());
    require(text != nullptr, "the headless platform draws text without SDL_ttf");
    const int ink = inkOfCoinTotal(game);
    std::printf("font: \"%s\" (%s); %d pixels of text in the coin total\n", text->fontFamily().c_str(),
                text->drawsBuiltInFace() ? "built in" : text->fontPath().c_str(), ink);
    require(text->drawsBuiltInFace() == options.expectBuiltIn,
            options.expectBuiltIn ? "a font was found where there is none" : "the machine's font was not found");
    require(ink > 0, "the coin total shows no text");
    require(options.expectedFamily.empty() || text->fontFamily() == options.expectedFamily,
            "the labels are drawn in \"" + text->fontFamily() + "\", not \"" + options.expectedFamily + "\"");
}

// Large totals in whatever face the labels are drawn in: every figure shows,
// with the label around it.
void checkLargeNumbers(GameHarness& game) {
    for (const char* total : {"12673", "123456", "9999999"}) {
        const std::string wrong = numberShowsWhole(game, 标签_游戏币总数, total, kLabelMargin);
        require(wrong.empty(), "a coin total is cut: " + wrong);
    }
    std::printf("coin totals 12673, 123456 and 9999999 show every figure\n");
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: lumeko_headless_game [--games N] [--expect-font FAMILY | --expect-built-in-font FAMILY]\n");
        return 2;
    }
    try {
        GameHarness game;
        for (int n = 0; n < options.games; ++n) playOneGame(game, n);
        checkFont(game, options);
        std::printf("played %d games; %s coins at the end\n", options.games, game.utf8(标签_游戏币总数).c_str());
        checkLargeNumbers(game);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumeko_headless_game: %s\n", error.what());
        return 1;
    }
}
