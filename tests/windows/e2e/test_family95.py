"""The show on the 95 family, as Wine reports it to a program whose
AppDefaults say win98: the password check through password.cpl when the
user asked for one, and the failure when the setting cannot be read. On the
NT family none of that is consulted."""

import os

import pytest

import wine
from harness import quiet, wait_for
from scene import PICTURE_ORIGIN, wait_for_picture

APP_DEFAULTS = r"HKCU\Software\Wine\AppDefaults\Korimbo.scr"
DESKTOP = r"HKCU\Control Panel\Desktop"
USE_PASSWORD = "ScreenSaveUsePassword"


@pytest.fixture
def family95(desktop):
    desktop.reg("add", APP_DEFAULTS, "/v", "Version", "/d", "win98", "/f")
    yield
    desktop.reg("delete", APP_DEFAULTS, "/f")


@pytest.fixture
def use_password(desktop):
    """Sets ScreenSaveUsePassword to the text given; removed after the test."""
    def setting(text):
        desktop.reg("add", DESKTOP, "/v", USE_PASSWORD, "/d", text, "/f")
    yield setting
    desktop.reg("delete", DESKTOP, "/v", USE_PASSWORD, "/f", check=False)


@pytest.fixture
def password(tmp_path):
    """The scripted password.cpl beside the program: the file of its answer,
    and the record of its calls."""
    answer = tmp_path / "answer"
    record = tmp_path / "record"
    answer.write_text("0")
    return {
        "beside": {"password.cpl": wine.SCRIPTED_PASSWORD_CPL},
        "env": {"KORIMBO_PASSWORD_ANSWER": wine.windows_path(answer),
                "KORIMBO_PASSWORD_RECORD": wine.windows_path(record)},
        "answer": answer,
        "calls": lambda: record.read_text().splitlines() if record.exists() else [],
    }


def started_show(xserver, start, password):
    xserver.xdotool("mousemove", 5, 5)
    program = start("/s", beside=password["beside"], env=password["env"])
    program.window = program.wait_for_window("Korimbo")
    wait_for_picture(xserver, PICTURE_ORIGIN)
    return program


def test_a_refused_password_keeps_the_show_and_a_passed_one_ends_it(family95, use_password, password, xserver,
                                                                   start):
    use_password("1")
    show = started_show(xserver, start, password)
    # A character key asks to close twice, as its key goes down and as its
    # character comes: each asks for the password.
    xserver.xdotool("key", "a")
    wait_for("the password checks", lambda: password["calls"]() == ["checked a window"] * 2)
    assert quiet(xserver, show, show.window), "a refused password ended the show"
    password["answer"].write_text("1")
    xserver.xdotool("key", "a")
    assert show.ended() == 0
    assert password["calls"]() == ["checked a window"] * 3


def test_another_program_taking_the_foreground_asks_for_the_password(family95, use_password, password, xserver,
                                                                     start, other_program):
    use_password("1")
    show = started_show(xserver, start, password)
    other_program()
    wait_for("the password check", lambda: password["calls"]() == ["checked a window"])
    assert quiet(xserver, show, show.window), "a refused password ended the show"
    # The show still watches its input: a click on its margin asks again.
    password["answer"].write_text("1")
    xserver.xdotool("mousemove", 300, 720)
    xserver.xdotool("click", 1)
    assert show.ended() == 0
    assert password["calls"]() == ["checked a window"] * 2


def test_without_the_setting_the_show_fails_with_a_message(family95, desktop, password, xserver, start):
    program = start("/s", beside=password["beside"], env=password["env"])
    texts = wait_for("the failure's message", lambda: desktop.window_texts("Saver"))
    assert "The screensaver has failed" in texts
    assert not xserver.search("--name", "^Korimbo$"), "the show came up"
    box = program.wait_for_window("Saver")
    xserver.press(box, "Return")
    assert program.ended() == 0
    assert password["calls"]() == []


@pytest.mark.parametrize("setting", ["1", "not a number"])
def test_the_nt_family_reads_no_setting_and_checks_no_password(use_password, password, xserver, start, setting):
    use_password(setting)
    show = started_show(xserver, start, password)
    xserver.xdotool("key", "a")
    assert show.ended() == 0
    assert password["calls"]() == []
