"""tiq: compact binary encoding for market data, retrieval parameters and strategy results."""

from . import _lib
from ._lib import *  # noqa: F401,F403  (the module's __all__ names every class)

__all__ = list(dict.fromkeys(_lib.__all__))
