"""Korimbo.scr /c: the settings dialog as a user meets it, its one setting
in the registry."""

import pytest

from harness import quiet

OPTIONS = r"HKCU\Software\Korimbo Screensaver\Options"
TITLE = "Korimbo Screensaver - Options"


@pytest.fixture
def music_setting(desktop):
    desktop.reg("add", OPTIONS, "/v", "Music", "/d", "1", "/f")
    yield lambda: desktop.value(OPTIONS, "Music")
    desktop.reg("delete", OPTIONS, "/f", check=False)


def test_ok_writes_the_box_as_the_user_left_it(desktop, xserver, start, music_setting):
    program = start("/c")
    dialog = program.wait_for_window(TITLE)
    # The focus starts on OK; the box is three tabs on. Escape is bound to
    # nothing.
    xserver.press(dialog, "Escape")
    assert quiet(xserver, program, dialog), "Escape closed the dialog"
    xserver.press(dialog, "Tab", "Tab", "Tab", "space", "Return")
    assert program.ended() == 0
    assert music_setting() == "0"


@pytest.mark.parametrize("arguments", [("/c",), ()], ids=["/c", "no argument"])
def test_the_dialog_opens_alone(desktop, xserver, start, music_setting, arguments):
    program = start(*arguments)
    dialog = program.wait_for_window(TITLE)
    x, y, width, height = xserver.geometry(dialog)
    assert (x + width // 2, y + height // 2) == pytest.approx((512, 384), abs=24), "not centred on the screen"
    assert not xserver.search("--name", "^Korimbo$"), "the show came up"
    xserver.press(dialog, "Return")
    assert program.ended() == 0
    assert music_setting() == "1"
