"""Fixtures of the end-to-end tests: an X server of the test's own, the real
program started in it, host windows for it to draw in, and a check that no
test leaves a program running. KORIMBO names the built program;
PREVIEW_HOST the host-window helper."""

import os

import pytest

import harness
import host_window


def pytest_configure(config):
    config.addinivalue_line("markers", "screen(width, height): the size of the test's X server (1024x768 without)")


@pytest.fixture(scope="session", autouse=True)
def korimbo_binary():
    if not harness.KORIMBO or not os.access(harness.KORIMBO, os.X_OK):
        pytest.exit("KORIMBO must name the built program", returncode=2)
    return harness.KORIMBO


@pytest.fixture
def xserver(request):
    """A fresh Xvfb of the size that the test's `screen` mark, or an
    indirect parameter, asks for. Once the test is over, no program of this
    build may still run."""
    mark = request.node.get_closest_marker("screen")
    size = getattr(request, "param", None) or (mark.args if mark else ())
    server = harness.XServer(*size)
    yield server
    harness.closed_with_strays(server, os.path.realpath(harness.KORIMBO))


@pytest.fixture
def start(xserver):
    """Starts the program in the test's X server (arguments as for
    harness.Korimbo); every program started is stopped after the test."""
    programs = []

    def started(*args, **kwargs):
        program = harness.Korimbo(xserver, *args, **kwargs)
        programs.append(program)
        return program

    yield started
    for program in programs:
        program.stop()


@pytest.fixture(scope="session")
def preview_host():
    if not host_window.PREVIEW_HOST or not os.access(host_window.PREVIEW_HOST, os.X_OK):
        pytest.exit("PREVIEW_HOST must name the built host-window helper", returncode=2)
    return host_window.PREVIEW_HOST


@pytest.fixture
def host(xserver, preview_host):
    """Opens a host window of the given (width, height) in the test's X
    server; every helper opened is ended after the test."""
    hosts = []

    def opened(size):
        hosts.append(host_window.Host(xserver, size))
        return hosts[-1]

    yield opened
    for each in hosts:
        each.close()


@pytest.fixture
def start_inside(xserver, start):
    """Starts the program meant to draw in `host`'s window (arguments as for
    harness.Korimbo), and returns it with its own window inside, once that is
    on the screen."""
    def started(host, *args, **kwargs):
        program = start(*args, **kwargs)
        return program, host_window.window_inside(xserver, program, host)
    return started


@pytest.fixture
def map_watch(xserver, preview_host):
    """A record of the windows mapped in the test's X server from now on."""
    watch = host_window.MapWatch(xserver)
    yield watch
    watch.close()


@pytest.fixture
def window_manager(xserver):
    """openbox on the test's X server, once it frames the windows mapped;
    the root names its check window (`window_manager.check_window`). Ended
    after the test."""
    manager = harness.WindowManager(xserver)
    yield manager
    manager.close()
