"""What every installed tree of the program must hold, wherever it lies: the
table of installed files and the checks of each, and the Debian package that
cpack makes of a build tree."""

import configparser
import os
import subprocess
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from PIL import Image

PACKAGE = "korimbo"
PROGRAM = "libexec/xscreensaver/korimbo"
LINK = "bin/korimbo"
LINK_TARGET = "../libexec/xscreensaver/korimbo"
TUNE = "libexec/xscreensaver/Korimbo.mid"
MUSIC_MODULE = "libexec/xscreensaver/korimbo_music.so"
RENDERER = "libexec/xscreensaver/korimbo-render-tune"
SETTINGS = "share/xscreensaver/config/korimbo.xml"
DESKTOP = "share/applications/korimbo-settings.desktop"
ICON = "share/icons/hicolor/48x48/apps/korimbo.png"
# Everything installed under the prefix but directories, and its mode (None:
# a symbolic link, whose mode means nothing).
LAYOUT = {LINK: None, PROGRAM: 0o755, TUNE: 0o644, MUSIC_MODULE: 0o644, RENDERER: 0o755, SETTINGS: 0o644,
          DESKTOP: 0o644, ICON: 0o644}
DIRECTORY_MODE = 0o755
PACKAGE_PREFIX = "/usr"
# cpack strips and packs the whole program; a loaded machine needs a while.
COMMAND_TIMEOUT = 120


def run(*command, **options):
    """The output of a command that must succeed; a failure shows its stderr."""
    words = [str(part) for part in command]
    result = subprocess.run(words, capture_output=True, text=True, timeout=COMMAND_TIMEOUT, **options)
    assert result.returncode == 0, f"{' '.join(words)} ended with {result.returncode}: {result.stderr}"
    return result.stdout


def architecture():
    return run("dpkg", "--print-architecture").strip()


def build_deb(build, folder, version):
    """The package that cpack makes of the build tree `build`, in `folder`."""
    run("cpack", "-G", "DEB", "-B", folder, cwd=build)
    debs = sorted(Path(folder).glob("*.deb"))
    expected = f"{PACKAGE}_{version}_{architecture()}.deb"
    assert [deb.name for deb in debs] == [expected], f"cpack made {[deb.name for deb in debs]}, not {expected}"
    return debs[0]


def files_under(root):
    """Every path under `root` that is not a directory, relative to it."""
    return {str(Path(folder, name).relative_to(root)) for folder, _, names in os.walk(root) for name in names}


def desktop_entry(path):
    """The [Desktop Entry] group of a desktop file, keys in their own case."""
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(path)
    return parser["Desktop Entry"]


def check_files(prefix, source):
    """The installed files under `prefix` (the link, the program, the tune,
    the music module and its renderer, XScreenSaver's settings file, the
    desktop entry, the icon) are what the program and the desktop expect;
    `source` is the source tree they came from."""
    for path, mode in LAYOUT.items():
        if mode is not None:
            got = (prefix / path).stat().st_mode & 0o7777
            assert got == mode, f"{path}: mode {got:o}, expected {mode:o}"
    assert os.readlink(prefix / LINK) == LINK_TARGET, os.readlink(prefix / LINK)
    assert (prefix / LINK).resolve() == (prefix / PROGRAM).resolve(), "the link does not reach the program"
    for path in (PROGRAM, MUSIC_MODULE, RENDERER):
        assert (prefix / path).read_bytes()[:4] == b"\x7fELF", f"{path} is no program or library"
    assert (prefix / TUNE).read_bytes() == (source / "assets" / "Korimbo.mid").read_bytes(), \
        "the tune beside the program differs from assets/Korimbo.mid"
    check_xscreensaver_settings(prefix / SETTINGS)
    check_desktop_entry(prefix / DESKTOP)
    check_icon(prefix / ICON, source)


def check_xscreensaver_settings(path):
    root = ElementTree.parse(path).getroot()
    # XScreenSaver finds this file by the first word of the hack's command.
    assert root.tag == "screensaver" and root.get("name") == Path(PROGRAM).name == path.stem, root.attrib
    assert root.get("_label") == "Korimbo", root.attrib
    assert [command.get("arg") for command in root.iter("command")] == ["--root"]
    toggles = {toggle.get("_label"): toggle.attrib for toggle in root.iter("boolean")}
    music = toggles.get("Play music")
    assert music, toggles
    # Ticked by default: only unticking may change the command line.
    assert music.get("arg-unset") == "--no-music" and "arg-set" not in music, music
    description = root.find("_description")
    assert description is not None and description.text.strip(), "no description"


def check_desktop_entry(path):
    result = subprocess.run(["desktop-file-validate", str(path)], capture_output=True, text=True, timeout=30)
    assert result.returncode == 0 and not result.stdout.strip(), result.stdout + result.stderr
    entry = desktop_entry(path)
    assert entry["Type"] == "Application", dict(entry)
    # Found through PATH, so the entry holds under any prefix.
    assert entry["Exec"].split() == [Path(LINK).name, "/c"], entry["Exec"]
    assert entry["Icon"] == Path(ICON).stem, entry["Icon"]
    assert {"Settings", "DesktopSettings"} <= set(entry["Categories"].split(";")), entry["Categories"]


def check_icon(path, source):
    icon = Image.open(path)
    assert icon.format == "PNG" and icon.size == (48, 48), (icon.format, icon.size)
    # The PNG is checked in beside the ICO that the program shows; this
    # catches one changed without the other (scripts/make_icon_png.py).
    original = Image.open(source / "assets" / "Korimbo.ico").convert("RGBA")
    assert icon.convert("RGBA").tobytes() == original.tobytes(), "packaging/linux/korimbo.png differs from Korimbo.ico"
