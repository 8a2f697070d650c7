"""Fixtures of the Windows program's end-to-end tests: one Wine desktop on an
Xvfb for the run, the program started from a folder of the test's own, and
a check that no test leaves a program running or a window up."""

import os

import pytest

import wine
from harness import wait_for


@pytest.fixture(scope="session")
def desktop():
    if not os.access(wine.SCR, os.R_OK):
        pytest.exit("KORIMBO_WINDOWS_BUILD must name the Windows build tree with Korimbo.scr", returncode=2)
    session = wine.WineDesktop()
    yield session
    session.close()


@pytest.fixture
def xserver(desktop):
    return desktop.xserver


@pytest.fixture
def start(desktop):
    """Starts Korimbo.scr (arguments as for wine.Scr); every program started
    is stopped after the test, which fails if another program from the
    test's folders still runs or a window of the program stays up."""
    programs = []

    def started(*args, **kwargs):
        program = wine.Scr(desktop, *args, **kwargs)
        programs.append(program)
        return program

    yield started
    for program in programs:
        program.stop()
    strays = wine.running_from([program.folder for program in programs])
    assert not strays, f"still running after the test: {strays}"
    wait_for("the program's windows to go", lambda: not desktop.xserver.search("--class", "korimbo.scr"))


@pytest.fixture
def preview_host(desktop):
    host = wine.PreviewHost(desktop)
    yield host
    host.stop()


@pytest.fixture
def other_program(desktop):
    """Opens, when called, the window of another program (the preview
    host's), which takes the foreground as a program's new window does;
    every one opened ends after the test."""
    hosts = []

    def opened():
        host = wine.PreviewHost(desktop)
        hosts.append(host)
        wait_for("the other program's window in the foreground", host.in_foreground)
        return host

    yield opened
    for host in hosts:
        host.stop()
