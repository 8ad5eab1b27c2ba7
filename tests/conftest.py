"""Test configuration: the suite imports the installed extension before any test runs."""


def pytest_configure(config):
    # The suite drives the installed extension, never the source folder.
    import tiq._lib  # noqa: F401
