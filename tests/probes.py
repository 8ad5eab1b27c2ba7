"""Python objects that probe how the module treats what it is given."""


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
