# The extension module: its classes are typed in tiq/__init__.pyi, the module they report.
from tiq import *
from tiq import __all__ as __all__
