"""Korimbo.scr's command line beyond /s, /c and /p: the modes that draw in
a host's X11 window do not exist on Windows and are refused."""

import pytest

REFUSED = 2


@pytest.mark.parametrize("arguments", [("--root",), ("--window-id", "0x400001"), ("-root", "--no-music")])
def test_the_x11_host_modes_are_refused(start, xserver, arguments):
    program = start(*arguments)
    assert program.ended() == REFUSED
    assert "X11 windows" in program.stderr()
    assert not xserver.search("--class", "korimbo.scr")
