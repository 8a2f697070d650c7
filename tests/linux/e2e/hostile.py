"""What the tests of bad input and faults add to the harness: folders that
another user may enter, a copy of the binary beside a tune of our choice, a
SoundFont hidden, the check that no sanitizer spoke, and the pointer's
shape on the screen."""

import contextlib
import ctypes
import os
import shutil
import tempfile

import harness

SOUNDFONT = "/usr/share/sounds/sf2/default-GM.sf2"
SANITIZER_MARKS = ("Sanitizer", "runtime error:")
OPEN_FOLDER_MODE = 0o755


def assert_no_sanitizer_report(text):
    assert not any(mark in text for mark in SANITIZER_MARKS), text


@contextlib.contextmanager
def folder_for_anyone():
    """A temporary folder that another user may enter (pytest's own are for
    their owner only), removed afterwards with whatever a test closed in it."""
    folder = tempfile.mkdtemp(prefix="korimbo-open-")
    os.chmod(folder, OPEN_FOLDER_MODE)
    try:
        yield folder
    finally:
        for parent, children, _ in os.walk(folder):
            for child in children:
                os.chmod(os.path.join(parent, child), OPEN_FOLDER_MODE)
        shutil.rmtree(folder)


def private_copy(tune=None):
    """A folder holding a copy of the program and, when `tune` is bytes, a
    Korimbo.mid with them: the program looks for its tune beside itself."""
    folder = tempfile.mkdtemp(prefix="korimbo-copy-")
    os.chmod(folder, OPEN_FOLDER_MODE)
    shutil.copy2(harness.KORIMBO, os.path.join(folder, "korimbo"))
    if tune is not None:
        with open(os.path.join(folder, "Korimbo.mid"), "wb") as out:
            out.write(tune)
    return folder


def without_soundfont():
    """A prefix that runs the program where the General MIDI SoundFont reads
    as an empty file: a mount namespace of its own, so nothing else on the
    machine sees it (root only, as CI runs)."""
    return ["unshare", "--mount", "--propagation", "private", "sh", "-c",
            f'mount --bind /dev/null "$(realpath {SOUNDFONT})" && exec "$0" "$@"']


def tune_bytes():
    with open(os.path.join(os.path.dirname(harness.KORIMBO), "Korimbo.mid"), "rb") as tune:
        return tune.read()


def pointer_visible(display):
    """Whether the pointer shows anything where it is now (XFixes): the show
    blanks it over its window; once the show has gone the server draws the
    root window's own pointer again."""
    x11 = ctypes.CDLL("libX11.so.6")
    xfixes = ctypes.CDLL("libXfixes.so.3")

    class CursorImage(ctypes.Structure):
        _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                    ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                    ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                    ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]

    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    assert connection, display
    try:
        image = xfixes.XFixesGetCursorImage(connection)
        assert image, "no cursor image"
        size = image.contents.width * image.contents.height
        # ARGB in the low 32 bits of each long: any alpha is a drawn pixel.
        shown = any((image.contents.pixels[i] >> 24) & 0xFF for i in range(size))
        x11.XFree(image)
        return shown
    finally:
        x11.XCloseDisplay(connection)
