"""The installed tree, without privileges: what `cmake --install` lays out
under any prefix, and the Debian package that cpack makes of it, read with
dpkg-deb."""

import io
import os
import subprocess
import tarfile

import pytest

from installed_tree import (COMMAND_TIMEOUT, DIRECTORY_MODE, LAYOUT, LINK_TARGET, PACKAGE, PACKAGE_PREFIX,
                            architecture, check_files, files_under, run)

# Where the package's files lie inside its archive.
ARCHIVE_PREFIX = "./" + PACKAGE_PREFIX.lstrip("/") + "/"
# Relations that the package must declare, each a set of alternatives.
RELATIONS = [
    # Opened by name at run time, so dpkg-shlibdeps cannot find them: each
    # SoundFont package sets up /usr/share/sounds/sf2/default-GM.sf2.
    pytest.param("Depends", {"timgm6mb-soundfont", "fluid-soundfont-gm"}, id="Depends a SoundFont"),
    pytest.param("Depends", {"fonts-liberation2"}, id="Depends the caption font"),
    # Found by dpkg-shlibdeps; libqt6gui6 also carries the xcb platform plugin
    # and the picture decoders.
    pytest.param("Depends", {"libqt6gui6"}, id="Depends libqt6gui6"),
    pytest.param("Depends", {"libqt6widgets6"}, id="Depends libqt6widgets6"),
    pytest.param("Depends", {"libfluidsynth3"}, id="Depends libfluidsynth3"),
    pytest.param("Depends", {"libxcb1"}, id="Depends libxcb1"),
    pytest.param("Recommends", {"xdg-utils"}, id="Recommends xdg-utils"),
    pytest.param("Recommends", {"qt6-wayland"}, id="Recommends the Wayland platform"),
    pytest.param("Suggests", {"xscreensaver"}, id="Suggests xscreensaver"),
]


def alternatives(field):
    """A relation field as a list of sets of package names, one per comma."""
    return [{choice.split("(")[0].strip() for choice in group.split("|")}
            for group in field.split(",") if group.strip()]


@pytest.fixture(scope="module")
def control(deb):
    """The package's control fields, by name."""
    fields = {}
    for line in run("dpkg-deb", "-f", deb).splitlines():
        if line and not line[0].isspace():
            name, _, value = line.partition(":")
            fields[name] = value.strip()
    return fields


@pytest.fixture(scope="module")
def entries(deb):
    """The members of the package's file system archive."""
    archive = subprocess.run(["dpkg-deb", "--fsys-tarfile", str(deb)], capture_output=True, check=True,
                             timeout=COMMAND_TIMEOUT).stdout
    with tarfile.open(fileobj=io.BytesIO(archive)) as members:
        return members.getmembers()


@pytest.fixture(scope="module")
def packaged_files(entries):
    """The archive's members that are no directory, by path under the prefix."""
    return {entry.name[len(ARCHIVE_PREFIX):]: entry for entry in entries if not entry.isdir()}


@pytest.mark.parametrize("how", ["--prefix", "DESTDIR"])
def test_install_lays_out_the_tree_under_any_prefix(build_dir, source_dir, tmp_path, how):
    env = dict(os.environ)
    if how == "DESTDIR":
        env["DESTDIR"] = str(tmp_path / "stage")
        arguments, prefix = ["--prefix", PACKAGE_PREFIX], tmp_path / "stage" / PACKAGE_PREFIX.lstrip("/")
    else:
        arguments, prefix = ["--prefix", tmp_path / "prefix"], tmp_path / "prefix"
    run("cmake", "--install", build_dir, *arguments, env=env)
    assert files_under(prefix) == set(LAYOUT), sorted(files_under(prefix))
    check_files(prefix, source_dir)


def test_the_package_holds_only_the_prefix_owned_by_root(entries):
    for entry in entries:
        assert (entry.uid, entry.gid, entry.uname, entry.gname) == (0, 0, "root", "root"), \
            (entry.name, entry.uid, entry.gid, entry.uname, entry.gname)
        assert entry.name == ARCHIVE_PREFIX.rstrip("/") or entry.name.startswith(ARCHIVE_PREFIX), entry.name
        if entry.isdir():
            assert entry.mode == DIRECTORY_MODE, f"{entry.name}: {entry.mode:o}"


def test_the_package_holds_the_installed_files_and_no_others(packaged_files):
    assert set(packaged_files) == set(LAYOUT), sorted(packaged_files)


@pytest.mark.parametrize("path", LAYOUT)
def test_the_package_holds_each_file_with_its_mode(packaged_files, path):
    assert path in packaged_files, sorted(packaged_files)
    entry, mode = packaged_files[path], LAYOUT[path]
    if mode is None:
        assert entry.issym() and entry.linkname == LINK_TARGET, (entry.type, entry.linkname)
    else:
        assert entry.isreg() and entry.mode == mode, f"{entry.type!r}, mode {entry.mode:o}"


def test_the_unpacked_package_holds_the_same_tree(deb, source_dir, tmp_path):
    run("dpkg-deb", "-x", deb, tmp_path)
    check_files(tmp_path / PACKAGE_PREFIX.lstrip("/"), source_dir)


def test_the_package_names_itself(control, version):
    expected = {"Package": PACKAGE, "Version": version, "Architecture": architecture(), "Section": "x11"}
    assert {name: control.get(name) for name in expected} == expected
    assert "<" in control.get("Maintainer", ""), "no address in Maintainer"
    assert control.get("Description"), "no Description"


@pytest.mark.parametrize("field, needed", RELATIONS)
def test_the_package_names_what_the_program_needs_at_run_time(control, field, needed):
    assert needed in alternatives(control.get(field, "")), control.get(field)
