"""Fixtures of the package tests: the build tree, its source tree and version
(KORIMBO_BUILD_DIR, KORIMBO_SOURCE_DIR, KORIMBO_VERSION), and the Debian
package made of them once a session."""

import os
import tempfile
from pathlib import Path

import pytest

import installed_tree


def required(name):
    value = os.environ.get(name)
    if not value:
        pytest.exit(f"{name} must be set (KORIMBO_BUILD_DIR, KORIMBO_SOURCE_DIR, KORIMBO_VERSION)", returncode=2)
    return value


@pytest.fixture(scope="session")
def build_dir():
    path = Path(required("KORIMBO_BUILD_DIR"))
    if not (path / "CPackConfig.cmake").is_file():
        pytest.exit(f"KORIMBO_BUILD_DIR={path} is no configured build tree", returncode=2)
    return path


@pytest.fixture(scope="session")
def source_dir():
    path = Path(required("KORIMBO_SOURCE_DIR"))
    if not (path / "assets").is_dir():
        pytest.exit(f"KORIMBO_SOURCE_DIR={path} is no source tree", returncode=2)
    return path


@pytest.fixture(scope="session")
def version():
    return required("KORIMBO_VERSION")


@pytest.fixture(scope="session")
def deb(build_dir, version):
    """The package that cpack makes of the build tree, in a folder of its own
    that goes at the end of the session."""
    with tempfile.TemporaryDirectory(prefix="korimbo-deb-") as folder:
        yield installed_tree.build_deb(build_dir, folder, version)
