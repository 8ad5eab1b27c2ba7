"""Test configuration: the suite imports the installed extension before any test runs, and every
collected test has an id that can be read and picked with -k."""

import re

import pytest

# pytest writes characters outside printable ASCII in an id as backslash escapes (\x00, \u00e9,
# \n); an id that holds one, or any other character outside printable ASCII, names its case by
# bytes nobody can read or type. Such a case needs an id of its own.
UNREADABLE_ID = re.compile(r"[^\x20-\x7e]|\\")


def pytest_configure(config):
    # The suite drives the installed extension, never the source folder.
    import tiq._lib  # noqa: F401


def unreadable_ids(items):
    """The node ids of the collected items whose ids are not readable."""
    return [item.nodeid for item in items if UNREADABLE_ID.search(item.name)]


def pytest_collection_modifyitems(session, config, items):
    unreadable = unreadable_ids(items)
    if unreadable:
        raise pytest.UsageError(
            "tests without a readable id (give each case an id= of printable ASCII, no escapes):\n  "
            + "\n  ".join(unreadable))
