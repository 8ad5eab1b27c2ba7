"""The extension module. Its classes report the module `tiq` and are typed and documented in
tiq/__init__.pyi, which this stub re-exports."""

from tiq import *
from tiq import __all__ as __all__
