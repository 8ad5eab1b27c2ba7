"""Python objects that probe how the module treats what it is given."""

import ctypes
import gc


class Index:
    """An integer only through __index__; raises its value when that is an exception."""

    def __init__(self, value):
        self.value = value

    def __index__(self):
        if isinstance(self.value, BaseException):
            raise self.value
        return self.value


def fault_exception():
    """The module's FaultException class, which it does not export."""
    (cls,) = [c for c in BaseException.__subclasses__() if c.__name__ == "FaultException"]
    return cls


class Finalised:
    """Appends True to `ran` when its finaliser runs."""

    def __init__(self, ran):
        self.ran = ran

    def __del__(self):
        self.ran.append(True)


class DictMethod:
    """Replaces the `__dict__` method of a class that defines one, so that the table conversion
    meets rows its records cannot give. Assignment to the class refuses that name, so the class's
    own dictionary is reached through the garbage collector. Leaving the block restores it."""

    def __init__(self, cls):
        self.cls = cls
        self.namespace = gc.get_referents(cls.__dict__)[0]
        self.original = self.namespace["__dict__"]

    def set(self, method):
        """Sets the method; None restores the class's own."""
        self.namespace["__dict__"] = self.original if method is None else method
        ctypes.pythonapi.PyType_Modified(ctypes.py_object(self.cls))

    def __enter__(self):
        return self

    def __exit__(self, *exc_info):
        self.set(None)


# Characters of each UTF-8 width (for two and three bytes, one with the width's last lead byte
# too), and where a text holds them: alone, first, in the middle, last.
# Beside them stand characters of every width, at least four bytes of them before, so that a
# reader stepping wrongly over one lands inside another character or back on one it has read.
UTF8_WIDTHS = {1: "A", 2: "é\u07ff", 3: "€\uff5e", 4: "😀"}
PLACES = {
    "alone": "{}",
    "first": "{}Zß€𝄞",
    "middle": "ABCD{}Zß€𝄞",
    "last": "Zß€𝄞{}",
}
TEXTS_OF_EVERY_WIDTH = {f"{width}-byte-{place}": form.format(char)
                        for width, char in UTF8_WIDTHS.items() for place, form in PLACES.items()}


class ListLike:
    """A sequence of `items` whose method named `failing` raises `failure`: "__len__",
    "__getitem__" or "__iter__", or "__next__" for the iteration after the items."""

    def __init__(self, items, failing, failure):
        self.items, self.failing, self.failure = items, failing, failure

    def fail_in(self, method):
        if method == self.failing:
            raise self.failure

    def __len__(self):
        self.fail_in("__len__")
        return len(self.items)

    def __getitem__(self, index):
        self.fail_in("__getitem__")
        return self.items[index]

    def __iter__(self):
        self.fail_in("__iter__")
        return self.iterate()

    def iterate(self):
        yield from self.items
        self.fail_in("__next__")


def failing_numpy_bool(failure):
    """An object that the module takes for numpy's boolean scalar, which it knows by its type's
    name, whose truth test raises `failure`."""

    def truth(self):
        raise failure

    return type("numpy.bool", (), {"__bool__": truth})()


def raising(failure):
    """A function that raises `failure`, whatever it is given."""

    def raise_it(*args, **kwargs):
        raise failure

    return raise_it
