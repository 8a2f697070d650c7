"""Korimbo.scr /p <window>: the preview as a child of a host's pane. Wine
draws no window of one process inside another's, so the tests check the
window tree and the preview's lifetime, not its pixels."""

from harness import wait_for

PREVIEW = ("KorimboPreview", "152x112", "visible")


def test_the_preview_fills_the_pane_and_ends_with_it(start, preview_host):
    program = start("/p", str(preview_host.pane))
    wait_for("the preview in the pane", lambda: preview_host.children() == [PREVIEW] or not program.alive())
    assert program.alive(), f"the preview ended with {program.process.returncode}"
    preview_host.destroy_pane()
    assert program.ended() == 0


def test_a_handle_that_names_no_window_leaves_quietly(start, xserver):
    program = start("/p", "123456")
    assert program.ended() == 0
    assert not xserver.search("--class", "korimbo.scr")
