"""The enumeration classes Schema, RType, Dataset, Stype, Side, Action and Vendors: members,
names and texts, conversions from texts, integers and schemas, comparison and hashing."""

import pytest

from probes import Index
from tiq import Action, Dataset, RType, Schema, Side, Stype, Vendors

# Per class, in declaration order: (class attribute, code, name, text form, variant name).
MEMBERS = {
    Schema: [
        ("MBP1", 1, "MBP1", "mbp-1", "Mbp1"),
        ("OHLCV1_S", 2, "OHLCV1S", "ohlcv-1s", "Ohlcv1S"),
        ("OHLCV1_M", 3, "OHLCV1M", "ohlcv-1m", "Ohlcv1M"),
        ("OHLCV1_H", 4, "OHLCV1H", "ohlcv-1h", "Ohlcv1H"),
        ("OHLCV1_D", 5, "OHLCV1D", "ohlcv-1d", "Ohlcv1D"),
        ("TRADES", 6, "TRADES", "trades", "Trades"),
        ("TBBO", 7, "TBBO", "tbbo", "Tbbo"),
        ("BBO1_S", 8, "BBO1S", "bbo-1s", "Bbo1S"),
        ("BBO1_M", 9, "BBO1M", "bbo-1m", "Bbo1M"),
    ],
    RType: [
        ("MBP1", 1, "MBP1", "mbp-1", "Mbp1"),
        ("OHLCV", 2, "OHLCV", "ohlcv", "Ohlcv"),
        ("TRADES", 3, "TRADES", "trades", "Trades"),
        ("TBBO", 4, "TBBO", "tbbo", "Tbbo"),
        ("BBO", 5, "BBO", "bbo", "Bbo"),
    ],
    Dataset: [
        ("FUTURES", 1, "FUTURES", "futures", "Futures"),
        ("EQUITIES", 2, "EQUITIES", "equities", "Equities"),
        ("OPTION", 3, "OPTION", "option", "Option"),
    ],
    Stype: [
        ("RAW", 1, "RAW", "raw", "Raw"),
        ("CONTINUOUS", 2, "CONTINUOUS", "continuous", "Continuous"),
    ],
    Side: [
        ("ASK", 65, "ASK", "A", "Ask"),
        ("BID", 66, "BID", "B", "Bid"),
        ("NONE", 78, "NONE", "N", "None"),
    ],
    Action: [
        ("MODIFY", 77, "MODIFY", "M", "Modify"),
        ("TRADE", 84, "TRADE", "T", "Trade"),
        ("FILL", 70, "FILL", "F", "Fill"),
        ("CANCEL", 67, "CANCEL", "C", "Cancel"),
        ("ADD", 65, "ADD", "A", "Add"),
        ("CLEAR", 82, "CLEAR", "R", "Clear"),
    ],
    Vendors: [
        ("DATABENTO", 1, "DATABENTO", "databento", "Databento"),
        ("YFINANCE", 2, "YFINANCE", "yfinance", "Yfinance"),
    ],
}

CLASSES = list(MEMBERS)
MEMBER_ROWS = [pytest.param(cls, *row, id=f"{cls.__name__}.{row[0]}")
               for cls, rows in MEMBERS.items() for row in rows]

# The methods each class has; every other of the five is absent.
METHODS = {
    Schema: {"from_str", "to_json"},
    RType: {"from_str", "from_int", "from_schema"},
    Dataset: {"from_str", "to_json"},
    Stype: {"from_str", "to_json"},
    Side: {"from_str", "from_int"},
    Action: {"from_str", "from_int"},
    Vendors: {"from_str", "to_json"},
}
ALL_METHODS = {"from_str", "from_int", "from_schema", "to_json"}
SIGNATURES = {"from_str": "($cls, value)", "from_int": "($cls, value)",
              "from_schema": "($cls, value)", "to_json": "($self)"}


@pytest.mark.parametrize("cls", CLASSES, ids=lambda c: c.__name__)
def test_class_attributes_are_the_members_in_declaration_order(cls):
    constants = [name for name, value in vars(cls).items() if isinstance(value, cls)]
    assert constants == [row[0] for row in MEMBERS[cls]]
    for name in constants:
        assert getattr(cls, name) is getattr(cls, name)


@pytest.mark.parametrize("cls, constant, code, name, text, variant", MEMBER_ROWS)
def test_member_names_texts_and_code(cls, constant, code, name, text, variant):
    member = getattr(cls, constant)
    assert type(member) is cls
    assert member.name == name
    assert member.value == str(member) == text
    assert repr(member) == f"<{cls.__name__}.{name}: '{text}'>"
    assert int(member) == code and type(int(member)) is int
    if "to_json" in METHODS[cls]:
        assert member.to_json() == variant


@pytest.mark.parametrize("cls, constant, code, name, text, variant", MEMBER_ROWS)
def test_conversions_give_new_members_equal_to_the_attribute(cls, constant, code, name, text,
                                                              variant):
    attribute = getattr(cls, constant)
    made = [cls.from_str(text), attribute.from_str(value=text)]
    if "from_int" in METHODS[cls]:
        made += [cls.from_int(code), cls.from_int(Index(code))]
    for member in made:
        assert type(member) is cls and member is not attribute
        assert member == attribute and member.name == name
    assert made[0] is not cls.from_str(text)


def test_repr_and_texts_quoted_in_the_description():
    assert repr(Schema.OHLCV1_S) == "<Schema.OHLCV1S: 'ohlcv-1s'>"
    assert repr(Side.ASK) == "<Side.ASK: 'A'>"
    assert repr(Vendors.YFINANCE) == "<Vendors.YFINANCE: 'yfinance'>"
    assert Schema.from_str("ohlcv-1s").name == "OHLCV1S"


@pytest.mark.parametrize("cls", CLASSES, ids=lambda c: c.__name__)
def test_methods_present_and_their_signatures(cls):
    for method in ALL_METHODS:
        assert hasattr(cls, method) == (method in METHODS[cls])
    for method in METHODS[cls]:
        function = getattr(cls, method)
        assert function.__doc__ is None
        assert function.__text_signature__ == SIGNATURES[method]
    assert cls.name.__doc__ == cls.value.__doc__ == ""


@pytest.mark.parametrize("cls, text, message", [
    pytest.param(Schema, "Mbp1", "Unknown Schema value: 'Mbp1'", id="Schema-Mbp1"),
    pytest.param(Schema, "MBP1", "Unknown Schema value: 'MBP1'", id="Schema-MBP1"),
    pytest.param(Schema, "MBP-1", "Unknown Schema value: 'MBP-1'", id="Schema-MBP-1"),
    pytest.param(Schema, " mbp-1", "Unknown Schema value: ' mbp-1'", id="Schema-leading-space"),
    pytest.param(Schema, "mbp-1 ", "Unknown Schema value: 'mbp-1 '", id="Schema-trailing-space"),
    pytest.param(Schema, "ohlcv", "Unknown Schema value: 'ohlcv'", id="Schema-ohlcv-no-interval"),
    pytest.param(Schema, "", "Unknown Schema value: ''", id="Schema-empty"),
    pytest.param(Schema, "a: b ", "Unknown Schema value: 'a: b '", id="Schema-colon-and-spaces"),
    pytest.param(RType, "ohlcv-1s", "Conversion error: Invalid value for RType: ohlcv-1s",
                 id="RType-schema-name"),
    pytest.param(RType, "mbp1", "Conversion error: Invalid value for RType: mbp1", id="RType-mbp1"),
    pytest.param(RType, " bbo", "Conversion error: Invalid value for RType:  bbo",
                 id="RType-leading-space"),
    pytest.param(RType, "", "Conversion error: Invalid value for RType: ", id="RType-empty"),
    pytest.param(Dataset, "Futures", "Unknown Dataset value: 'Futures'", id="Dataset-Futures"),
    pytest.param(Dataset, "x:y", "Unknown Dataset value: 'x:y'", id="Dataset-colon"),
    pytest.param(Dataset, "\u00e9quities", "Unknown Dataset value: '\u00e9quities'",
                 id="Dataset-non-ascii"),
    pytest.param(Stype, "Raw", "Unknown Stype value: 'Raw'", id="Stype-Raw"),
    pytest.param(Stype, "abc", "Unknown Stype value: 'abc'", id="Stype-abc"),
    pytest.param(Stype, "raw\n", "Unknown Stype value: 'raw\n'", id="Stype-trailing-newline"),
    pytest.param(Vendors, "Databento", "Unknown Vendors value: 'Databento'",
                 id="Vendors-capitalised"),
    pytest.param(Vendors, "DATABENTO", "Unknown Vendors value: 'DATABENTO'",
                 id="Vendors-upper-case"),
    pytest.param(Vendors, " yfinance", "Unknown Vendors value: ' yfinance'",
                 id="Vendors-leading-space"),
    pytest.param(Vendors, "", "Unknown Vendors value: ''", id="Vendors-empty"),
    pytest.param(Vendors, "data:bento", "Unknown Vendors value: 'data:bento'", id="Vendors-colon"),
    pytest.param(Side, "a", "Unknown Side value: 'a'", id="Side-a"),
    pytest.param(Side, "C", "Unknown Side value: 'C'", id="Side-C"),
    # low byte 0x41 is 'A': no aliasing
    pytest.param(Side, "\u0141", "Unknown Side value: '\u0141'", id="Side-U+0141-low-byte-A"),
    pytest.param(Side, "\U0001F600", "Unknown Side value: '\U0001F600'", id="Side-U+1F600"),
    pytest.param(Action, "B", "Unknown Action value: 'B'", id="Action-B"),
    pytest.param(Action, "m", "Unknown Action value: 'm'", id="Action-m"),
    # low byte 0x52 is 'R'
    pytest.param(Action, "\u0152", "Unknown Action value: '\u0152'", id="Action-U+0152-low-byte-R"),
    pytest.param(Action, "\x00", "Unknown Action value: '\x00'", id="Action-nul"),
])
def test_from_str_refuses_texts_naming_no_member(cls, text, message):
    with pytest.raises(ValueError) as info:
        cls.from_str(text)
    assert type(info.value) is ValueError and str(info.value) == message


@pytest.mark.parametrize("call, exc, message", [
    # these convert the argument themselves: no argument prefix
    (lambda: Schema.from_str(1), TypeError, "'int' object cannot be converted to 'PyString'"),
    (lambda: Dataset.from_str(b"futures"), TypeError,
     "'bytes' object cannot be converted to 'PyString'"),
    (lambda: Stype.from_str(None), TypeError, "'NoneType' object cannot be converted to 'PyString'"),
    (lambda: Vendors.from_str(1), TypeError, "'int' object cannot be converted to 'PyString'"),
    (lambda: RType.from_schema(1), TypeError, "'int' object cannot be converted to 'Schema'"),
    (lambda: RType.from_schema(RType.MBP1), TypeError,
     "'RType' object cannot be converted to 'Schema'"),
    # declared parameters: the prefix
    (lambda: RType.from_str(1), TypeError,
     "argument 'value': 'int' object cannot be converted to 'PyString'"),
    (lambda: Side.from_str(65), TypeError,
     "argument 'value': 'int' object cannot be converted to 'PyString'"),
    (lambda: Action.from_str(Action.ADD), TypeError,
     "argument 'value': 'Action' object cannot be converted to 'PyString'"),
    (lambda: RType.from_int(1.0), TypeError,
     "argument 'value': 'float' object cannot be interpreted as an integer"),
    (lambda: Side.from_int("A"), TypeError,
     "argument 'value': 'str' object cannot be interpreted as an integer"),
    (lambda: Action.from_int(Action.ADD), TypeError,
     "argument 'value': 'tiq.Action' object cannot be interpreted as an integer"),
    # one character, and bytes 0 to 255
    (lambda: Side.from_str("AB"), ValueError, "expected a string of length 1"),
    (lambda: Action.from_str(""), ValueError, "expected a string of length 1"),
    (lambda: RType.from_int(256), OverflowError, "out of range integral type conversion attempted"),
    (lambda: RType.from_int(-1), OverflowError, "out of range integral type conversion attempted"),
    (lambda: Side.from_int(Index(300)), OverflowError,
     "out of range integral type conversion attempted"),
    (lambda: Action.from_int(2**64), OverflowError, "int too big to convert"),
    # binding
    (lambda: Schema.from_str(), TypeError,
     "Schema.from_str() missing 1 required positional argument: 'value'"),
    (lambda: Vendors.from_str("yfinance", "databento"), TypeError,
     "Vendors.from_str() takes 1 positional arguments but 2 were given"),
    (lambda: RType.from_int(text=1), TypeError,
     "RType.from_int() got an unexpected keyword argument 'text'"),
    (lambda: Side.from_int(65, value=66), TypeError,
     "Side.from_int() got multiple values for argument 'value'"),
    (lambda: Side.from_int(65, 66, text=1), TypeError,
     "Side.from_int() got an unexpected keyword argument 'text'"),
    (lambda: Stype.RAW.to_json(1), TypeError, "Stype.to_json() takes no arguments (1 given)"),
])
def test_argument_failures(call, exc, message):
    with pytest.raises(exc) as info:
        call()
    assert type(info.value) is exc and str(info.value) == message


@pytest.mark.parametrize("cls", [RType, Side, Action], ids=lambda c: c.__name__)
def test_from_int_over_every_byte(cls):
    codes = {row[1]: getattr(cls, row[0]) for row in MEMBERS[cls]}
    for byte in range(256):
        if byte in codes:
            assert cls.from_int(byte) == codes[byte]
            continue
        with pytest.raises(ValueError) as info:
            cls.from_int(byte)
        if cls is RType:
            assert str(info.value) == f"Unknown RType value: {byte}"
        else:
            assert str(info.value) == f"Unknown {cls.__name__} value: '{chr(byte)}'"


def test_from_int_edge_values():
    assert RType.from_int(True) == RType.MBP1
    assert RType.from_int(4) == RType.TBBO
    assert Side.from_int(66) == Side.BID
    assert Action.from_int(82) == Action.CLEAR and Action.from_int(67) == Action.CANCEL
    with pytest.raises(ValueError, match="^Unknown Action value: '\u00c8'$"):
        Action.from_int(200)


@pytest.mark.parametrize("schema, rtype", [
    (Schema.MBP1, RType.MBP1), (Schema.OHLCV1_S, RType.OHLCV), (Schema.OHLCV1_M, RType.OHLCV),
    (Schema.OHLCV1_H, RType.OHLCV), (Schema.OHLCV1_D, RType.OHLCV), (Schema.TRADES, RType.TRADES),
    (Schema.TBBO, RType.TBBO), (Schema.BBO1_S, RType.BBO), (Schema.BBO1_M, RType.BBO),
])
def test_from_schema_maps_each_schema(schema, rtype):
    for made in (RType.from_schema(schema), RType.TBBO.from_schema(value=Schema.from_str(schema.value))):
        assert type(made) is RType and made == rtype and made is not rtype
        assert made.name == rtype.name


def test_the_class_called_on_does_not_change_the_result():
    assert type(Side.ASK.from_int(78)) is Side and Side.ASK.from_int(78) == Side.NONE
    assert type(Vendors.YFINANCE.from_str("databento")) is Vendors


@pytest.mark.parametrize("left, right, equal", [
    (Schema.MBP1, Schema.MBP1, True),
    (Schema.MBP1, Schema.from_str("mbp-1"), True),
    (Schema.MBP1, Schema.TBBO, False),
    (Schema.MBP1, 1, True),
    (Schema.MBP1, True, True),
    (Schema.MBP1, Index(1), True),
    (Schema.MBP1, 2, False),
    (Schema.MBP1, 1.0, False),
    (Schema.MBP1, 257, False),
    (Schema.MBP1, -1, False),
    (Schema.MBP1, 2**80, False),
    (Schema.MBP1, "mbp-1", False),
    (Schema.MBP1, Stype.RAW, False),
    (Schema.MBP1, RType.MBP1, False),
    (Schema.MBP1, Index(ValueError("no index")), False),
    (Side.ASK, 65, True),
    (Side.ASK, "A", False),
    (Side.ASK, Action.ADD, False),
    (Side.NONE, 78, True),
    (Side.NONE, None, False),
    (Action.CLEAR, Action.from_str("R"), True),
    (Action.CLEAR, 67, False),
    (Vendors.YFINANCE, 2, True),
    (Vendors.DATABENTO, 2, False),
    (Vendors.DATABENTO, Vendors.DATABENTO, True),
    (Vendors.DATABENTO, "databento", False),
])
def test_equality_with_members_and_integers(left, right, equal):
    assert (left == right) is equal and (right == left) is equal
    assert (left != right) is not equal and (right != left) is not equal


def test_comparison_lets_interrupts_through():
    with pytest.raises(KeyboardInterrupt):
        Schema.MBP1 == Index(KeyboardInterrupt())


@pytest.mark.parametrize("cls", CLASSES, ids=lambda c: c.__name__)
def test_members_have_no_order_no_hash_no_index(cls):
    first, second = (getattr(cls, row[0]) for row in MEMBERS[cls][:2])
    for compare in (lambda: first < second, lambda: first <= second, lambda: first > 1,
                    lambda: 1 >= first):
        with pytest.raises(TypeError):
            compare()
    with pytest.raises(TypeError, match="unhashable type"):
        hash(first)
    with pytest.raises(TypeError):
        {first}
    with pytest.raises(TypeError):
        [0, 1][first]


@pytest.mark.parametrize("cls", CLASSES, ids=lambda c: c.__name__)
def test_members_cannot_be_changed(cls):
    member = getattr(cls, MEMBERS[cls][0][0])
    for attribute in ("name", "value"):
        with pytest.raises(AttributeError, match="not writable"):
            setattr(member, attribute, "x")
    with pytest.raises(AttributeError):
        member.extra = 1
    assert member.name == MEMBERS[cls][0][2]
