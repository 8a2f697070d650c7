"""Korimbo.scr /p <window>: the preview as a child of a host's pane. Wine
draws no window of one process inside another's, so the tests check the
window tree and the preview's lifetime, not its pixels."""

import os

import pytest

import wine
from harness import EVENT_TIMEOUT, wait_for

PREVIEW = ("KorimboPreview", "152x112", "visible")

# Ways a host's process ends without destroying its pane: Wine then takes
# the preview's window away without a word to the preview's process.
HOST_ENDS = {
    "killed": lambda desktop, host: host.process.kill(),
    "taskkill /f": lambda desktop, host: desktop.run("taskkill", "/f", "/im", os.path.basename(wine.PREVIEW_HOST)),
    "exits at once": lambda desktop, host: host.exit(),
}


def started_preview(start, host):
    program = start("/p", str(host.pane))
    wait_for("the preview in the pane", lambda: host.children() == [PREVIEW] or not program.alive())
    assert program.alive(), f"the preview ended with {program.process.returncode}"
    return program


def test_the_preview_fills_the_pane_and_ends_with_it(start, preview_host):
    program = started_preview(start, preview_host)
    preview_host.destroy_pane()
    assert program.ended() == 0


@pytest.mark.parametrize("end_host", HOST_ENDS.values(), ids=HOST_ENDS.keys())
def test_the_preview_ends_when_its_hosts_process_ends(desktop, start, preview_host, end_host):
    program = started_preview(start, preview_host)
    end_host(desktop, preview_host)
    preview_host.process.wait(timeout=EVENT_TIMEOUT)
    assert program.ended() == 0


def test_a_handle_that_names_no_window_leaves_quietly(start, xserver):
    program = start("/p", "123456")
    assert program.ended() == 0
    assert not xserver.search("--class", "korimbo.scr")
