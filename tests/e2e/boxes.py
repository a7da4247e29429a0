"""The game's message boxes seen from outside: whether one is up, and a
round of the game that brings one up, closes it and plays on."""
from checks import check, wait_until
from layout import AWAY, BOX_CAPTION, BOX_OK, BOX_PANEL, bet_rect, plus_centre

CAPTION_ORANGE = (0xFF, 0x80, 0x00)
PANEL_CREAM = (0xFF, 0xF7, 0xE3)


def box_shown(image):
    return all(image.pixel(*p) == CAPTION_ORANGE for p in BOX_CAPTION) and \
        all(image.pixel(*p) == PANEL_CREAM for p in BOX_PANEL)


class Round:
    """One game in a window: its first frame, a box brought up and closed, a bet, Esc."""

    def __init__(self, game):
        self.game = game

    def open(self):
        self.game.wait_for_window("^Lumeko")
        wait_until("the game's first frame", lambda: not box_shown(self.game.screenshot()), 5)
        self.bright = self.game.screenshot()

    def windows_of_the_game(self):
        out = self.game.tool("xdotool", "search", "--onlyvisible", "--pid", str(self.game.process.pid), check=False)
        return len(out.split())

    def box_comes_up(self, what):
        wait_until(f"the box ({what})", lambda: box_shown(self.game.screenshot()), 5)
        count = self.windows_of_the_game()
        check(count == 1, f"expected the box inside the game's one window, found {count} windows of the game")

    def close_box(self, by_click):
        if by_click:
            self.game.click(*BOX_OK)
        else:
            self.game.press_key("Return")
        wait_until("the box to go", lambda: not box_shown(self.game.screenshot()), 5)

    def bet_text_changes(self):
        before = self.game.screenshot().crop(bet_rect(1))
        self.game.click(*plus_centre(1))
        wait_until("the bet to show 01", lambda: self.game.screenshot().crop(bet_rect(1)) != before, 5)

    def quit(self):
        self.game.move(*AWAY)
        self.game.press_key("Escape")
        code = self.game.wait_for_exit(5)
        check(code == 0, f"expected exit code 0 after Esc, got {code}; see game.log")
