"""tiq: compact binary encoding for market data, retrieval parameters and strategy results."""

try:
    from . import _lib
except ImportError as err:
    import importlib.util as _util

    # An extension that is there but does not load (built for another Python, a symbol missing)
    # says why itself. One that is not there at all is most often the source folder's tiq/,
    # found first because Python was started in that folder.
    if _util.find_spec("._lib", __name__) is not None:
        raise
    _folder = __path__[0]
    raise ImportError(
        f"tiq's compiled extension, tiq._lib, is not in {_folder}: that is the source folder's "
        "tiq/, which holds no build. Install the package (pip install <the source folder>) and "
        "run Python from another folder, or run `make` in the source folder, which builds it "
        "into .venv and runs the demo."
    ) from err

from ._lib import *  # noqa: F401,F403  (the module's __all__ names every class)

__all__ = list(dict.fromkeys(_lib.__all__))
