"""Korimbo.scr's command line beyond /s, /c and /p: the modes that draw in
a host's X11 window do not exist on Windows and are refused, --help gives
the usage of the modes there are, and an option it does not know is refused
in one line."""

import pytest

REFUSED = 2
USAGE = "usage: Korimbo.scr [/c | /s | /p <window>]"


@pytest.mark.parametrize("arguments", [("--root",), ("--window-id", "0x400001"), ("-root", "--no-music")])
def test_the_x11_host_modes_are_refused(start, xserver, arguments):
    program = start(*arguments)
    assert program.ended() == REFUSED
    assert "X11 windows" in program.stderr()
    assert not xserver.search("--class", "korimbo.scr")


@pytest.mark.parametrize("arguments", [("--help",), ("-help",)], ids=" ".join)
def test_help_prints_the_usage(start, xserver, arguments):
    program = start(*arguments)
    assert program.ended() == 0, program.stderr()
    said = program.stdout()
    assert said.splitlines()[0] == USAGE, said
    assert "--root" not in said, "the usage names a mode Windows has not"
    assert "korimbo:" not in program.stderr()
    assert not xserver.search("--class", "korimbo.scr")


@pytest.mark.parametrize("arguments, option", [
    pytest.param(("--rot",), "--rot", id="misspelt"),
    pytest.param(("--ROOT",), "--ROOT", id="in capitals"),
    pytest.param(("--NO-MUSIC", "--window-id", "0x400001"), "--NO-MUSIC", id="before --window-id"),
])
def test_an_unknown_option_is_refused(start, xserver, arguments, option):
    program = start(*arguments)
    assert program.ended() == REFUSED
    assert (f'korimbo: unknown option "{option}" (known: --root, --window-id <id>, --no-music, --help)'
            in program.stderr().splitlines()), program.stderr()
    assert not xserver.search("--class", "korimbo.scr")
