"""RetrieveParams: construction from date texts, attributes, text form and the JSON form."""

import json

import pytest

from probes import TEXTS_OF_EVERY_WIDTH
from tiq._lib import Dataset, RetrieveParams, Schema, Stype

DAY_2024_01_02 = 1704153600000000000
DAY_2024_01_03 = 1704240000000000000
I64_MAX = 2**63 - 1
I64_MIN = -(2**63)

BASIC_JSON = (
    '{"symbols":["AAPL","MSFT"],"start_ts":1704153600000000000,"end_ts":1704240000000000000,'
    '"schema":"Mbp1","dataset":"Equities","stype":"Raw"}'
)


def basic():
    return RetrieveParams(["AAPL", "MSFT"], "2024-01-02", "2024-01-03",
                          Schema.MBP1, Dataset.EQUITIES, Stype.RAW)


def with_symbols(*symbols):
    p = basic()
    p.symbols = list(symbols)
    return p


def fields(p):
    return (p.symbols, p.start_ts, p.end_ts, p.schema, p.dataset, p.stype)


# ---- construction and attributes ----

def test_constructor_reads_dates_and_writes_compact_json():
    p = basic()
    assert fields(p) == (["AAPL", "MSFT"], DAY_2024_01_02, DAY_2024_01_03,
                         Schema.MBP1, Dataset.EQUITIES, Stype.RAW)
    assert p.to_json() == BASIC_JSON


def test_constructor_takes_keywords_and_a_tuple_of_symbols():
    p = RetrieveParams(stype=Stype.CONTINUOUS, dataset=Dataset.FUTURES, schema=Schema.TRADES,
                       end="2024-01-02", start="2024-01-03 09:30:00", symbols=("ES", "ES"))
    # No ordering check: the start may lie after the end; symbols may repeat.
    assert fields(p) == (["ES", "ES"], DAY_2024_01_03 + 34200 * 10**9, DAY_2024_01_02,
                         Schema.TRADES, Dataset.FUTURES, Stype.CONTINUOUS)


def test_empty_symbol_list_is_written_as_empty_array():
    p = RetrieveParams([], "2024-01-02", "2024-01-02", Schema.OHLCV1_D, Dataset.OPTION,
                       Stype.CONTINUOUS)
    assert p.to_json() == ('{"symbols":[],"start_ts":1704153600000000000,'
                           '"end_ts":1704153600000000000,"schema":"Ohlcv1D",'
                           '"dataset":"Option","stype":"Continuous"}')


@pytest.mark.parametrize("start, end, message", [
    ("2024-13-01", "2024-01-01", "Parse Error : input is out of range"),
    ("nope", "also bad", "Parse Error : input contains invalid characters"),  # start reported
    ("2024-01-01", "2024-01-01 00:00", "Parse Error : premature end of input"),
    ("2024-01-01", "2024-01-01 00:00:00Z", "Parse Error : trailing input"),
    ("2262-04-12", "2024-01-01", "Date error: date out of range for a nanosecond timestamp"),
])
def test_constructor_refuses_bad_dates_with_os_error(start, end, message):
    with pytest.raises(OSError) as info:
        RetrieveParams(["A"], start, end, Schema.MBP1, Dataset.EQUITIES, Stype.RAW)
    assert type(info.value) is OSError
    assert info.value.args == ("Failed to create RetrieveParams : " + message,)


@pytest.mark.parametrize("args, message", [
    (("AAPL", "2024-01-02", "2024-01-02", Schema.MBP1, Dataset.EQUITIES, Stype.RAW),
     "argument 'symbols': a str is not accepted where a list is expected"),
    ((5, "2024-01-02", "2024-01-02", Schema.MBP1, Dataset.EQUITIES, Stype.RAW),
     "argument 'symbols': 'int' object cannot be converted to 'Sequence'"),
    ((["A", 1], "2024-01-02", "2024-01-02", Schema.MBP1, Dataset.EQUITIES, Stype.RAW),
     "argument 'symbols': 'int' object cannot be converted to 'PyString'"),
    # The first element that fails is the one named: the elements after it are not taken.
    ((["A", 1, b"B"], "2024-01-02", "2024-01-02", Schema.MBP1, Dataset.EQUITIES, Stype.RAW),
     "argument 'symbols': 'int' object cannot be converted to 'PyString'"),
    ((["A"], b"2024-01-02", "2024-01-02", Schema.MBP1, Dataset.EQUITIES, Stype.RAW),
     "argument 'start': 'bytes' object cannot be converted to 'PyString'"),
    # The enumeration is refused before any date is looked at.
    ((["A"], "bad", "bad", 1, Dataset.EQUITIES, Stype.RAW),
     "argument 'schema': 'int' object cannot be converted to 'Schema'"),
    ((["A"], "bad", "bad", Schema.MBP1, "equities", Stype.RAW),
     "argument 'dataset': 'str' object cannot be converted to 'Dataset'"),
    ((["A"], "bad", "bad", Schema.MBP1, Dataset.EQUITIES, Schema.MBP1),
     "argument 'stype': 'Schema' object cannot be converted to 'Stype'"),
])
def test_constructor_refuses_wrong_types(args, message):
    with pytest.raises(TypeError) as info:
        RetrieveParams(*args)
    assert str(info.value) == message


def test_getters_return_new_objects():
    p = basic()
    symbols = p.symbols
    symbols.append("X")
    assert p.symbols == ["AAPL", "MSFT"]
    assert p.schema is not p.schema
    assert p.schema == Schema.MBP1


@pytest.mark.parametrize("value", [I64_MIN, -1, 0, I64_MAX])
def test_timestamps_take_any_signed_64_bit_value(value):
    p = basic()
    p.start_ts = value
    p.end_ts = value
    assert (p.start_ts, p.end_ts) == (value, value)
    assert f'"start_ts":{value},"end_ts":{value},' in p.to_json()


@pytest.mark.parametrize("name, value, error, message", [
    ("start_ts", I64_MAX + 1, OverflowError, None),
    ("end_ts", I64_MIN - 1, OverflowError, None),
    ("start_ts", "2024-01-02", TypeError,
     "argument 'start_ts': 'str' object cannot be interpreted as an integer"),
    ("symbols", "AAPL", TypeError,
     "argument 'symbols': a str is not accepted where a list is expected"),
    ("schema", Dataset.EQUITIES, TypeError,
     "argument 'schema': 'Dataset' object cannot be converted to 'Schema'"),
    ("stype", 1, TypeError, "argument 'stype': 'int' object cannot be converted to 'Stype'"),
])
def test_setters_refuse_wrong_values_and_keep_the_field(name, value, error, message):
    p = basic()
    with pytest.raises(error) as info:
        setattr(p, name, value)
    if message is not None:
        assert str(info.value) == message
    assert p.to_json() == BASIC_JSON


@pytest.mark.parametrize("name", ["symbols", "start_ts", "end_ts", "schema", "dataset", "stype"])
def test_attributes_cannot_be_deleted(name):
    with pytest.raises(AttributeError) as info:
        delattr(basic(), name)
    assert str(info.value) == "can't delete attribute"


def test_method_docstrings_and_signatures():
    assert RetrieveParams.to_json.__doc__ == "Convert `RetrieveParams` to JSON string"
    assert RetrieveParams.to_json.__text_signature__ == "($self)"
    assert RetrieveParams.from_json.__doc__ == "Create `RetrieveParams` from JSON string"
    assert RetrieveParams.from_json.__text_signature__ == "(json_str)"


# ---- text forms ----

def test_str_is_the_structural_form():
    p = with_symbols("AAPL", 'q"b\\s', "l\nt\tc\r\x00", "ctl\x01\x7f", "café 株 it's")
    p.schema, p.dataset, p.stype = Schema.BBO1_S, Dataset.OPTION, Stype.CONTINUOUS
    p.start_ts = -5
    assert str(p) == (
        'RetrieveParams { symbols: ["AAPL", "q\\"b\\\\s", "l\\nt\\tc\\r\\0", "ctl\\u{1}\\u{7f}", '
        '"café 株 it\'s"], start_ts: -5, end_ts: 1704240000000000000, schema: Bbo1S, '
        'dataset: Option, stype: Continuous }')


def test_str_of_empty_symbols():
    assert str(with_symbols()).startswith("RetrieveParams { symbols: [], start_ts: ")


@pytest.mark.parametrize("symbol, written", [
    ('a"b', r'"a\"b"'),
    ("a\\b", r'"a\\b"'),
    ("/", '"/"'),
    ("\b\t\n\f\r", r'"\b\t\n\f\r"'),
    ("\x00\x01\x1f", r'"\u0000\u0001\u001f"'),
    ("\x7f", '"\x7f"'),
    ("café 株 😀 \u2028", '"café 株 😀 \u2028"'),
], ids=["quote", "backslash", "slash", "short-escapes", "control-characters", "delete", "non-ascii"])
def test_to_json_escapes_only_what_json_requires(symbol, written):
    assert with_symbols(symbol).to_json().startswith('{"symbols":[' + written + '],"start_ts":')


# ---- reading JSON ----

def test_round_trip_repeats_fields_and_text():
    p = with_symbols("", 'x"\\\n\x01', "株", "AAPL")
    p.start_ts, p.end_ts = I64_MIN, I64_MAX
    back = RetrieveParams.from_json(p.to_json())
    assert fields(back) == fields(p)
    assert back.to_json() == p.to_json()


@pytest.mark.parametrize("symbol", TEXTS_OF_EVERY_WIDTH.values(), ids=TEXTS_OF_EVERY_WIDTH)
def test_symbols_of_every_utf8_width_round_trip(symbol):
    p = with_symbols(symbol, "X")
    written = p.to_json()
    assert written.startswith(f'{{"symbols":["{symbol}","X"],"start_ts":')
    assert str(p).startswith(f'RetrieveParams {{ symbols: ["{symbol}", "X"], start_ts: ')
    # Read back as written, and with every character outside ASCII as \u escapes.
    escaped = written.replace(f'"{symbol}"', json.dumps(symbol, ensure_ascii=True))
    for text in (written, escaped):
        back = RetrieveParams.from_json(text)
        assert back.symbols == [symbol, "X"]
        assert back.to_json() == written


@pytest.mark.parametrize("cls", [Schema, Dataset, Stype])
def test_every_enumeration_member_round_trips(cls):
    members = [v for k, v in vars(cls).items() if k.isupper()]
    assert members
    name = cls.__name__.lower()
    for member in members:
        p = basic()
        setattr(p, name, member)
        assert getattr(RetrieveParams.from_json(p.to_json()), name) == member


@pytest.mark.parametrize("text", [
    # keys in reverse order; unknown keys, even repeated, skipped whatever their value
    '{"stype":"Raw","dataset":"Equities","schema":"Mbp1","end_ts":1704240000000000000,'
    '"x":{"a":[1,-2.5e3,{"b":null,"c":[true,false]}],"d":"\\u00e9"},'
    '"start_ts":1704153600000000000,"symbols":["AAPL","MSFT"],"x":[]}',
    # the array form
    '[["AAPL","MSFT"],1704153600000000000,1704240000000000000,"Mbp1","Equities","Raw"]',
    # white space around every token; enumerations as one-member objects
    ' \r\n\t{ "symbols" : [ "AAPL" , "MSFT" ] , "start_ts" : 1704153600000000000 ,\n'
    ' "end_ts" : 1704240000000000000 , "schema" : { "Mbp1" : null } ,\n'
    ' "dataset" : {"Equities":null} , "stype" : { "Raw":null } } \n ',
    # escapes in keys, names and symbols
    '{"sym\\u0062ols":["\\u0041APL","MS\\u0046T"],"start_ts":1704153600000000000,'
    '"end_ts":1704240000000000000,"schema":"Mb\\u00701","dataset":{"Equ\\u0069ties":null},'
    '"stype":"R\\u0061w"}',
])
def test_from_json_accepts_both_forms(text):
    p = RetrieveParams.from_json(text)
    assert p.to_json() == BASIC_JSON


def test_from_json_decodes_escapes_and_surrogate_pairs():
    # Four-byte forms whose code points set the bit just above each continuation byte's six
    # (bits 6 and 12 in U+1F640, bit 18 in U+F0000), and the ends of the pairs' range.
    p = RetrieveParams.from_json(
        '[["\\"\\\\\\/\\b\\f\\n\\r\\t", "\\ud83d\\ude00\\u00E9", "株", "\\ud83d\\ude40",'
        ' "\\udb80\\udc00", "\\ud800\\udc00\\udbff\\udfff"], 0, 0, "Tbbo", "Futures", "Continuous"]')
    assert p.symbols == ['"\\/\b\f\n\r\t', "😀é", "株", "🙀", "\U000f0000",
                         "\U00010000\U0010ffff"]


# A str that has no UTF-8 form (a lone surrogate) is refused as the interpreter refuses it.
@pytest.mark.parametrize("make, character, position", [
    pytest.param(lambda text: RetrieveParams(["A"], text, "2024-01-02", Schema.MBP1,
                                             Dataset.EQUITIES, Stype.RAW), "\ud800", 1,
                 id="start"),
    pytest.param(lambda text: RetrieveParams(["A"], "2024-01-02", text, Schema.MBP1,
                                             Dataset.EQUITIES, Stype.RAW), "\udfff", 1,
                 id="end"),
    pytest.param(RetrieveParams.from_json, "\udbff", 1, id="json-text"),
])
def test_texts_without_a_utf8_form_are_refused(make, character, position):
    with pytest.raises(UnicodeEncodeError) as info:
        make("{" + character + "}")
    assert str(info.value) == (f"'utf-8' codec can't encode character {character!r} in position "
                               f"{position}: surrogates not allowed")


@pytest.mark.parametrize("value", [b"{}", None, 5])
def test_from_json_requires_str(value):
    with pytest.raises(TypeError) as info:
        RetrieveParams.from_json(value)
    assert str(info.value) == (
        f"argument 'json_str': '{type(value).__name__}' object cannot be converted to 'PyString'")


def obj(**members):
    """An object with the six fields (valid values) in order, members replaced or added."""
    values = {"symbols": '["A"]', "start_ts": "1", "end_ts": "2", "schema": '"Mbp1"',
              "dataset": '"Futures"', "stype": '"Raw"'}
    values.update(members)
    return "{" + ",".join(f'"{k}":{v}' for k, v in values.items()) + "}"


VALID = obj()
assert VALID == ('{"symbols":["A"],"start_ts":1,"end_ts":2,"schema":"Mbp1",'
                 '"dataset":"Futures","stype":"Raw"}')


def floating_start(number, shown):
    """A `start_ts` given as a floating-point number, and the failure that shows it as read."""
    text = obj(start_ts=number)
    end_column = text.index(',"end_ts"')  # of the number's last character, counted from 1
    return text, (f"invalid type: floating point `{shown}`, expected i64"
                  f" at line 1 column {end_column}")


NINE_SCHEMAS = ("one of `Mbp1`, `Ohlcv1S`, `Ohlcv1M`, `Ohlcv1H`, `Ohlcv1D`, `Trades`, `Tbbo`, "
                "`Bbo1S`, `Bbo1M`")

FAILURES = [
    # -- the top-level value
    pytest.param("", "EOF while parsing a value at line 1 column 0", id="empty"),
    pytest.param("  \n ", "EOF while parsing a value at line 2 column 1", id="only-white-space"),
    # the end of a text that ends with a line feed is the start of the line after it
    pytest.param("\n", "EOF while parsing a value at line 2 column 0", id="only-line-feed"),
    pytest.param('{"symbols":["A"]\n', "EOF while parsing an object at line 2 column 0",
                 id="object-open-then-line-feed"),
    pytest.param("[\r\n\n", "EOF while parsing a list at line 3 column 0",
                 id="list-open-then-crlf-lf"),
    pytest.param("5",
                 "invalid type: integer `5`, expected struct RetrieveParams at line 1 column 1",
                 id="top-level-integer"),
    pytest.param("-12",
                 "invalid type: integer `-12`, expected struct RetrieveParams at line 1 column 3",
                 id="top-level-negative-integer"),
    pytest.param(' "a\\"b\\nc"', 'invalid type: string "a\\"b\\nc", expected struct RetrieveParams'
                                 " at line 1 column 10", id="top-level-string-with-escapes"),
    pytest.param("true",
                 "invalid type: boolean `true`, expected struct RetrieveParams at line 1 column 4",
                 id="top-level-true"),
    pytest.param("null", "invalid type: null, expected struct RetrieveParams at line 1 column 4",
                 id="top-level-null"),
    pytest.param("x", "expected value at line 1 column 1", id="top-level-letter"),
    pytest.param("nul", "EOF while parsing a value at line 1 column 3", id="nul-cut-short"),
    pytest.param("nulL", "expected ident at line 1 column 4", id="nulL"),
    pytest.param(VALID + " x", "trailing characters at line 1 column 93", id="trailing-letter"),
    pytest.param(VALID + "{}", "trailing characters at line 1 column 92", id="trailing-object"),
    # -- object structure
    pytest.param("{", "EOF while parsing an object at line 1 column 1", id="open-brace"),
    pytest.param('{"symbols"', "EOF while parsing an object at line 1 column 10", id="key-alone"),
    pytest.param('{"symbols":', "EOF while parsing a value at line 1 column 11",
                 id="key-and-colon"),
    pytest.param('{"symbols":[]', "EOF while parsing an object at line 1 column 13",
                 id="symbols-then-end"),
    pytest.param('{"symbols":[],', "EOF while parsing a value at line 1 column 14",
                 id="symbols-and-comma"),
    # the value of an unknown key, skipped, missing at the end
    pytest.param('{"x":', "EOF while parsing a value at line 1 column 5",
                 id="unknown-key-and-colon"),
    pytest.param('{"symbols":[],"x": \n ', "EOF while parsing a value at line 2 column 1",
                 id="unknown-key-value-across-lines"),
    pytest.param('{"symbols" []}', "expected `:` at line 1 column 12", id="no-colon"),
    pytest.param('{"symbols":[] "x":1}', "expected `,` or `}` at line 1 column 15",
                 id="no-comma-between-members"),
    pytest.param('{"symbols":[],}', "trailing comma at line 1 column 15",
                 id="trailing-comma-in-object"),
    pytest.param("{1:2}", "key must be a string at line 1 column 2", id="integer-key"),
    pytest.param('{"symbols":[],1:2}', "key must be a string at line 1 column 15",
                 id="integer-key-after-member"),
    pytest.param('{"x":nul}', "expected ident at line 1 column 9", id="nul-as-value"),
    pytest.param('{"x":-}', "invalid number at line 1 column 7", id="minus-alone"),
    pytest.param('{"x":01}', "invalid number at line 1 column 7", id="leading-zero"),
    pytest.param('{"x":1.e3}', "invalid number at line 1 column 8", id="no-fraction-digit"),
    pytest.param('{"x":1e+}', "invalid number at line 1 column 9", id="no-exponent-digit"),
    pytest.param('{"x":1e999}', "number out of range at line 1 column 10", id="exponent-too-large"),
    # a number cut off by the end of the text, after each part that needs a digit
    pytest.param('{"x":-', "EOF while parsing a value at line 1 column 6", id="end-after-minus"),
    pytest.param('{"x":1.', "EOF while parsing a value at line 1 column 7", id="end-after-point"),
    pytest.param('{"x":1e', "EOF while parsing a value at line 1 column 7", id="end-after-e"),
    pytest.param('{"x":1E+', "EOF while parsing a value at line 1 column 8",
                 id="end-after-exponent-sign"),
    pytest.param('{"start_ts":1e-', "EOF while parsing a value at line 1 column 15",
                 id="end-after-negative-exponent"),
    # still too large after the exponent: 401 digits with e-10, a small fraction with e400
    pytest.param('{"x":1' + "0" * 400 + "e-10}", "number out of range at line 1 column 410",
                 id="401-digits-e-10"),
    pytest.param('{"x":0.' + "0" * 30 + "1e400}", "number out of range at line 1 column 42",
                 id="small-fraction-e400"),
    # 2000 digits with e-1690 is 1e309: a four-digit negative exponent read in full
    pytest.param('{"x":1' + "0" * 1999 + "e-1690}", "number out of range at line 1 column 2011",
                 id="2000-digits-e-1690"),
    pytest.param('{"x":[1 2]}', "expected `,` or `]` at line 1 column 9", id="no-comma-in-list"),
    pytest.param('{"x":[1,]}', "trailing comma at line 1 column 9", id="trailing-comma-in-list"),
    pytest.param('{"x":[1', "EOF while parsing a list at line 1 column 7", id="list-cut-short"),
    pytest.param('{"x":[1,', "EOF while parsing a value at line 1 column 8",
                 id="list-comma-then-end"),
    # -- strings
    pytest.param('{"symbols":["A', "EOF while parsing a string at line 1 column 14",
                 id="string-cut-short"),
    pytest.param('{"symbols":["A\\', "EOF while parsing a string at line 1 column 15",
                 id="end-after-backslash"),
    pytest.param('{"symbols":["A\\u00', "EOF while parsing a string at line 1 column 18",
                 id="end-in-hex-escape"),
    pytest.param('{"symbols":["A\\x"]}', "invalid escape at line 1 column 16", id="unknown-escape"),
    pytest.param('{"symbols":["A\\u00g0"]}', "unexpected end of hex escape at line 1 column 19",
                 id="bad-hex-digit"),
    # a trailing surrogate alone, from either end of its range
    pytest.param('{"symbols":["A\\udc00"]}', "invalid unicode code point at line 1 column 20",
                 id="trailing-surrogate-dc00"),
    pytest.param('{"symbols":["A\\udfff"]}', "invalid unicode code point at line 1 column 20",
                 id="trailing-surrogate-dfff"),
    # a leading surrogate followed by an escape from just below or above the trailing range
    pytest.param('{"symbols":["A\\ud800\\u0041"]}',
                 "invalid unicode code point at line 1 column 26",
                 id="leading-surrogate-then-0041"),
    pytest.param('{"symbols":["A\\ud800\\udbff"]}',
                 "invalid unicode code point at line 1 column 26",
                 id="leading-surrogate-then-dbff"),
    pytest.param('{"symbols":["A\\udbff\\ue000"]}',
                 "invalid unicode code point at line 1 column 26",
                 id="leading-surrogate-then-e000"),
    pytest.param('{"symbols":["A\\ud800"]}',
                 "lone leading surrogate in hex escape at line 1 column 21",
                 id="lone-leading-surrogate"),
    pytest.param('{"symbols":["A\\ud800\\n"]}',
                 "lone leading surrogate in hex escape at line 1 column 22",
                 id="leading-surrogate-then-escaped-newline"),
    pytest.param('{"symbols":["A\tB"]}',
                 "control character (\\u0000-\\u001F) found while parsing a string"
                 " at line 1 column 15",
                 id="tab-in-string"),
    pytest.param('{\n"symbols":\n["A\nB"]}',
                 "control character (\\u0000-\\u001F) found while parsing a string"
                 " at line 3 column 4",
                 id="line-feed-in-string"),
    # -- field values
    pytest.param(obj(symbols='"AAPL"'),
                 'invalid type: string "AAPL", expected a sequence at line 1 column 17',
                 id="symbols-string"),
    pytest.param(obj(symbols="{}"), "invalid type: map, expected a sequence at line 1 column 12",
                 id="symbols-object"),
    pytest.param(obj(symbols='["A",1]'),
                 "invalid type: integer `1`, expected a string at line 1 column 17",
                 id="symbols-integer-element"),
    pytest.param(obj(symbols='[["A"]]'),
                 "invalid type: sequence, expected a string at line 1 column 13",
                 id="symbols-nested-list"),
    # a malformed number where another kind of value is expected fails as that number
    pytest.param("-", "EOF while parsing a value at line 1 column 1", id="top-level-minus"),
    pytest.param(" 01", "invalid number at line 1 column 3", id="top-level-leading-zero"),
    pytest.param(obj(symbols="-1e"), "invalid number at line 1 column 15",
                 id="symbols-number-without-exponent-digit"),
    pytest.param(obj(symbols='["A",-]'), "invalid number at line 1 column 18",
                 id="symbols-element-minus-alone"),
    pytest.param(obj(symbols='["A",1e999]'), "number out of range at line 1 column 21",
                 id="symbols-element-out-of-range"),
    pytest.param(obj(schema="{-}"), "invalid number at line 1 column 53",
                 id="schema-object-with-minus"),
    pytest.param(obj(schema='{"Mbp1":-0.}'), "invalid number at line 1 column 62",
                 id="schema-unit-value-bad-number"),
    # columns count bytes: the ideograph takes three
    pytest.param('{"symbols":["株",1]}',
                 "invalid type: integer `1`, expected a string at line 1 column 19",
                 id="column-counts-bytes"),
    pytest.param(obj(start_ts="1.5"),
                 "invalid type: floating point `1.5`, expected i64 at line 1 column 31",
                 id="start-ts-1.5"),
    pytest.param(obj(start_ts="1e9"),
                 "invalid type: floating point `1000000000.0`, expected i64 at line 1 column 31",
                 id="start-ts-1e9"),
    pytest.param(obj(start_ts="1E+20"),
                 "invalid type: floating point `1e20`, expected i64 at line 1 column 33",
                 id="start-ts-1E+20"),
    pytest.param(obj(start_ts="-1.5e300"),
                 "invalid type: floating point `-1.5e300`, expected i64 at line 1 column 36",
                 id="start-ts-minus-1.5e300"),
    pytest.param(obj(start_ts="0.0000001"),
                 "invalid type: floating point `1e-7`, expected i64 at line 1 column 37",
                 id="start-ts-0.0000001"),
    pytest.param(obj(start_ts="0.25"),
                 "invalid type: floating point `0.25`, expected i64 at line 1 column 32",
                 id="start-ts-0.25"),
    pytest.param(obj(start_ts="12345678901234567e-1"),
                 "invalid type: floating point `1234567890123456.8`, expected i64"
                 " at line 1 column 48",
                 id="start-ts-17-digits-e-1"),
    # plain digits from 1e-5 up to below 1e16, an exponent outside
    pytest.param(*floating_start("1e-5", "0.00001"), id="start-ts-1e-5"),
    pytest.param(*floating_start("1.5e-5", "0.000015"), id="start-ts-1.5e-5"),
    pytest.param(*floating_start("1e-6", "1e-6"), id="start-ts-1e-6"),
    pytest.param(*floating_start("9.5e-6", "9.5e-6"), id="start-ts-9.5e-6"),
    pytest.param(*floating_start("1e15", "1000000000000000.0"), id="start-ts-1e15"),
    pytest.param(obj(start_ts="1e16"),
                 "invalid type: floating point `1e16`, expected i64 at line 1 column 32",
                 id="start-ts-1e16"),
    # too small for a double: zero
    pytest.param(*floating_start("1e-400", "0.0"), id="start-ts-1e-400"),
    pytest.param(*floating_start("0." + "0" * 400 + "1e-10", "0.0"),
                 id="start-ts-long-fraction-e-10"),
    # a long mantissa and its exponent are read as one number
    pytest.param(*floating_start("1" + "0" * 400 + "e-400", "1.0"),
                 id="start-ts-long-mantissa-e-400"),
    pytest.param(obj(start_ts="9223372036854775808"),
                 "invalid value: integer `9223372036854775808`, expected i64 at line 1 column 47",
                 id="start-ts-above-i64"),
    pytest.param(obj(start_ts="18446744073709551615"),
                 "invalid value: integer `18446744073709551615`, expected i64 at line 1 column 48",
                 id="start-ts-u64-max"),
    pytest.param(obj(start_ts="18446744073709551616"),
                 "invalid type: floating point `1.8446744073709552e19`, expected i64"
                 " at line 1 column 48",
                 id="start-ts-above-u64"),
    pytest.param(obj(end_ts="-9223372036854775809"),
                 "invalid type: floating point `-9.223372036854776e18`, expected i64"
                 " at line 1 column 59",
                 id="end-ts-below-i64"),
    pytest.param(obj(end_ts='"2"'), 'invalid type: string "2", expected i64 at line 1 column 42',
                 id="end-ts-string"),
    pytest.param(obj(end_ts="false"),
                 "invalid type: boolean `false`, expected i64 at line 1 column 44",
                 id="end-ts-false"),
    pytest.param(obj(end_ts="null"), "invalid type: null, expected i64 at line 1 column 43",
                 id="end-ts-null"),
    pytest.param(obj(end_ts="[2]"), "invalid type: sequence, expected i64 at line 1 column 40",
                 id="end-ts-list"),
    # -- enumerations
    pytest.param(obj(schema='"mbp-1"'),
                 f"unknown variant `mbp-1`, expected {NINE_SCHEMAS} at line 1 column 57",
                 id="schema-mbp-1"),
    pytest.param(obj(schema='"MBP1"'),
                 f"unknown variant `MBP1`, expected {NINE_SCHEMAS} at line 1 column 56",
                 id="schema-MBP1"),
    pytest.param(obj(dataset='"futures"'),
                 "unknown variant `futures`, expected one of `Futures`, "
                 "`Equities`, `Option` at line 1 column 76", id="dataset-lower-case"),
    pytest.param(obj(stype='"raw"'),
                 "unknown variant `raw`, expected `Raw` or `Continuous` at line 1 column 90",
                 id="stype-lower-case"),
    pytest.param(obj(stype='{"raw":null}'),
                 "unknown variant `raw`, expected `Raw` or `Continuous` at line 1 column 91",
                 id="stype-lower-case-object"),
    pytest.param(obj(schema="1"), "expected value at line 1 column 51", id="schema-integer"),
    pytest.param(obj(schema="null"), "expected value at line 1 column 51", id="schema-null"),
    pytest.param(obj(schema="[]"), "expected value at line 1 column 51", id="schema-list"),
    pytest.param(obj(schema='{"Mbp1":1}'),
                 "invalid type: integer `1`, expected unit at line 1 column 59",
                 id="schema-unit-integer"),
    pytest.param(obj(schema='{"Mbp1":"x"}'),
                 'invalid type: string "x", expected unit at line 1 column 61',
                 id="schema-unit-string"),
    pytest.param(obj(schema='{"Mbp1":null,"Tbbo":null}'), "expected value at line 1 column 63",
                 id="schema-two-variants"),
    pytest.param(obj(schema='{1:null}'),
                 "invalid type: integer `1`, expected variant identifier at line 1 column 52",
                 id="schema-integer-key"),
    pytest.param(obj(schema="{}"), "expected value at line 1 column 52", id="schema-empty-object"),
    pytest.param(obj(schema='{"Mbp1" null}'), "expected `:` at line 1 column 59",
                 id="schema-object-no-colon"),
    pytest.param('{"schema":{', "EOF while parsing a value at line 1 column 11",
                 id="schema-object-open"),
    pytest.param('{"schema":{"Mbp1"', "EOF while parsing an object at line 1 column 17",
                 id="schema-variant-then-end"),
    pytest.param('{"schema":{"Mbp1":', "EOF while parsing a value at line 1 column 18",
                 id="schema-variant-colon-then-end"),
    pytest.param('{"schema":{"Mbp1":null', "EOF while parsing an object at line 1 column 22",
                 id="schema-variant-value-then-end"),
    # -- fields of the object form
    pytest.param('{"symbols":[],"start_ts":1,"end_ts":2,"schema":"Mbp1","dataset":"Futures"}',
                 "missing field `stype` at line 1 column 74", id="missing-stype"),
    pytest.param('{"start_ts":1,"end_ts":2,"schema":"Mbp1","dataset":"Futures"}',
                 "missing field `symbols` at line 1 column 61", id="missing-symbols"),
    pytest.param("{}", "missing field `symbols` at line 1 column 2", id="empty-object"),
    pytest.param('{"symbols":[],"schema":"Mbp1","start_ts":1,"schema":"Tbbo"}',
                 "duplicate field `schema` at line 1 column 51", id="duplicate-schema"),
    pytest.param('{"Symbols":[],"start_ts":1,"end_ts":2,"schema":"Mbp1","dataset":"Futures",'
                 '"stype":"Raw"}',
                 "missing field `symbols` at line 1 column 88",
                 id="symbols-in-wrong-case"),
    # -- the array form
    pytest.param("[", "EOF while parsing a list at line 1 column 1", id="list-open"),
    pytest.param("[]",
                 "invalid length 0, expected struct RetrieveParams with 6 elements"
                 " at line 1 column 2",
                 id="empty-list"),
    pytest.param('[["A"],1,2,"Mbp1","Futures"]',
                 "invalid length 5, expected struct RetrieveParams with 6 elements"
                 " at line 1 column 28",
                 id="list-of-5"),
    pytest.param('[["A"],1,2,"Mbp1","Futures","Raw",7]', "trailing characters at line 1 column 35",
                 id="list-of-7"),
    pytest.param('[["A"],1,2,"Mbp1","Futures","Raw",]', "trailing comma at line 1 column 35",
                 id="trailing-comma-after-6"),
    pytest.param('[["A"],1,2,"Mbp1","Futures","Raw"',
                 "EOF while parsing a list at line 1 column 33", id="list-of-6-cut-short"),
    pytest.param('[["A"],1,2,"Mbp1","Futures","Raw" 7]', "expected `,` or `]` at line 1 column 35",
                 id="no-comma-before-seventh"),
    pytest.param('[["A"],1,2,"Mbp1","Futures",]', "trailing comma at line 1 column 29",
                 id="trailing-comma-after-5"),
    pytest.param('[["A"],"1"]', 'invalid type: string "1", expected i64 at line 1 column 10',
                 id="list-start-ts-string"),
    # -- nesting
    pytest.param('{"x":' + "[" * 128 + "]" * 128 + "}",
                 "recursion limit exceeded at line 1 column 133", id="lists-129-deep"),
    pytest.param('{"x":' + '{"a":' * 127 + "{", "recursion limit exceeded at line 1 column 641",
                 id="objects-129-deep"),
    pytest.param('{"schema":' + "[" * 127, "expected value at line 1 column 11",
                 id="schema-lists-127-deep"),
]


@pytest.mark.parametrize("text, message", FAILURES)
def test_from_json_failures_name_the_fault_and_its_position(text, message):
    with pytest.raises(ValueError) as info:
        RetrieveParams.from_json(text)
    assert type(info.value) is ValueError
    assert info.value.args == ("Failed to deserialize from JSON: " + message,)


def test_nesting_up_to_the_limit_is_skipped():
    # The top-level object is one level: 127 more arrays reach the limit of 128.
    text = obj(x="[" * 127 + "]" * 127)
    assert RetrieveParams.from_json(text).symbols == ["A"]


def test_from_json_accepts_largest_and_smallest_i64():
    p = RetrieveParams.from_json(obj(start_ts=str(I64_MAX), end_ts=str(I64_MIN)))
    assert (p.start_ts, p.end_ts) == (I64_MAX, I64_MIN)



# ---- each character class and limit of the reader, on both sides ----

def symbol_read(body):
    """The one symbol that a string of JSON text `body` (between the quotes) reads as."""
    return RetrieveParams.from_json(obj(symbols=f'["{body}"]')).symbols[0]


def symbol_failure(body):
    """The failure that a symbol given as the JSON text `body` gives."""
    with pytest.raises(ValueError) as info:
        RetrieveParams.from_json(obj(symbols=f'["{body}"]'))
    (message,) = info.value.args
    return message.removeprefix("Failed to deserialize from JSON: ")


@pytest.mark.parametrize("body, symbol", [
    # the hexadecimal digits at each end of their three ranges, in either case
    pytest.param("\\u0030\\u0039", "09", id="digits-0-9"),
    pytest.param("\\u004a\\u004f", "JO", id="lower-a-f"),
    pytest.param("\\u004A\\u004F", "JO", id="upper-A-F"),
    pytest.param("\\uabcd\\uABCD\\uEf0a", "\uabcd\uabcd\uef0a", id="mixed-case"),
    # each side of each UTF-8 width the code point is written in
    pytest.param("\\u007f", "\x7f", id="last-one-byte"),
    pytest.param("\\u0080", "\x80", id="first-two-byte"),
    pytest.param("\\u07ff", "\u07ff", id="last-two-byte"),
    pytest.param("\\u0800", "\u0800", id="first-three-byte"),
    pytest.param("\\uffff", "\uffff", id="last-three-byte"),
    pytest.param("\\ud800\\udc00", "\U00010000", id="first-four-byte"),
    # the code points just outside the surrogates stand alone
    pytest.param("\\ud7ff", "\ud7ff", id="below-leading-surrogates"),
    pytest.param("\\ue000", "\ue000", id="above-trailing-surrogates"),
    # the pairs from the last leading surrogate and to the first trailing one
    pytest.param("\\udbff\\udc00", "\U0010fc00", id="last-leading-first-trailing"),
    pytest.param("\\ud800\\udfff", "\U000103ff", id="first-leading-last-trailing"),
    # raw characters from the first one that needs no escape
    pytest.param(" ", " ", id="space-0x20"),
    pytest.param("\x7f", "\x7f", id="delete-0x7f"),
])
def test_escapes_and_raw_characters_at_each_bound_are_read(body, symbol):
    assert symbol_read(body) == symbol


@pytest.mark.parametrize("bad", [
    pytest.param("/", id="below-0"), pytest.param(":", id="above-9"),
    pytest.param("`", id="below-a"), pytest.param("g", id="above-f"),
    pytest.param("@", id="below-A"), pytest.param("G", id="above-F"),
])
def test_hex_escape_refuses_the_characters_next_to_the_digits(bad):
    # The column is the bad character's: `{"symbols":["` takes 13 bytes.
    assert symbol_failure(f"\\u00{bad}0") == "unexpected end of hex escape at line 1 column 18"
    assert symbol_failure(f"\\u0{bad}00") == "unexpected end of hex escape at line 1 column 17"


@pytest.mark.parametrize("code", [0x00, 0x01, 0x0B, 0x1F], ids=lambda c: f"0x{c:02x}")
def test_raw_control_characters_are_refused_in_strings(code):
    assert symbol_failure(f"AB{chr(code)}") == (
        "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 16")


@pytest.mark.parametrize("letter", list("acegmosvU'0 "), ids=lambda c: f"backslash-{c!r}")
def test_letters_beside_the_escape_letters_are_refused(letter):
    # The escapes are \" \\ \/ \b \f \n \r \t \u: their neighbours, another case, a digit.
    assert symbol_failure(f"A\\{letter}") == "invalid escape at line 1 column 16"


@pytest.mark.parametrize("blank", ["\x0b", "\x0c", "\x1c", "\x85", "\xa0", "\u3000"],
                         ids=lambda c: f"U+{ord(c):04X}")
def test_white_space_is_only_space_tab_line_feed_and_carriage_return(blank):
    # Characters that are white space elsewhere (to Unicode, to Python) are not between tokens.
    assert RetrieveParams.from_json(" \t\n\r" + VALID + " \t\n\r").to_json()
    for text, message in [
        (blank + VALID, "expected value at line 1 column 1"),
        ('{"symbols"' + blank + ':["A"]}', "expected `:` at line 1 column 11"),
        (VALID + blank, "trailing characters at line 1 column 92"),
    ]:
        with pytest.raises(ValueError) as info:
            RetrieveParams.from_json(text)
        assert info.value.args == ("Failed to deserialize from JSON: " + message,)


@pytest.mark.parametrize("text, message", [
    # '/' and ':' stand just below and above the digits, wherever a digit must come
    pytest.param('{"x":/}', "expected value at line 1 column 6", id="value-/"),
    pytest.param('{"x"::}', "expected value at line 1 column 6", id="value-:"),
    pytest.param('{"x":-/}', "invalid number at line 1 column 7", id="after-sign-/"),
    pytest.param('{"x":-:}', "invalid number at line 1 column 7", id="after-sign-:"),
    pytest.param('{"x":1./}', "invalid number at line 1 column 8", id="after-point-/"),
    pytest.param('{"x":1.:}', "invalid number at line 1 column 8", id="after-point-:"),
    pytest.param('{"x":1e/}', "invalid number at line 1 column 8", id="after-e-/"),
    pytest.param('{"x":1e-:}', "invalid number at line 1 column 9", id="after-e-sign-:"),
    # after a digit they end the number
    pytest.param('{"x":19/}', "expected `,` or `}` at line 1 column 8", id="ends-integer-/"),
    pytest.param('{"x":90:}', "expected `,` or `}` at line 1 column 8", id="ends-integer-:"),
    pytest.param('{"x":0/}', "expected `,` or `}` at line 1 column 7", id="ends-zero-/"),
    pytest.param('{"x":1.9:}', "expected `,` or `}` at line 1 column 9", id="ends-fraction-:"),
    pytest.param('{"x":1e0/}', "expected `,` or `}` at line 1 column 9", id="ends-exponent-/"),
    pytest.param(obj(start_ts="/"), "expected value at line 1 column 29", id="i64-/"),
    pytest.param(obj(start_ts=":"), "expected value at line 1 column 29", id="i64-:"),
    pytest.param(obj(start_ts="9:"), "expected `,` or `}` at line 1 column 30", id="i64-9:"),
    # exponents of nineteen and twenty digits: clamped while read, so that they cannot overflow
    pytest.param('{"x":1e9999999999999999999}', "number out of range at line 1 column 26",
                 id="exponent-19-digits"),
    pytest.param('{"x":1e99999999999999999999}', "number out of range at line 1 column 27",
                 id="exponent-20-digits"),
    pytest.param('{"x":1e+99999999999999999999}', "number out of range at line 1 column 28",
                 id="exponent-plus-20-digits"),
])
def test_numbers_refuse_the_characters_next_to_the_digits(text, message):
    with pytest.raises(ValueError) as info:
        RetrieveParams.from_json(text)
    assert info.value.args == ("Failed to deserialize from JSON: " + message,)


@pytest.mark.parametrize("text", ['{"x":10}', '{"x":-0}', '{"x":9.0e-9}', '{"x":1E09}',
                                  '{"x":1e-9999999999999999999}', '{"x":1e-99999999999999999999}'])
def test_numbers_made_of_the_end_digits_are_skipped(text):
    assert RetrieveParams.from_json(text[:-1] + "," + VALID[1:]).symbols == ["A"]


@pytest.mark.parametrize("number, text", [
    # as many digits as the whole part holds, one more, and one fewer
    pytest.param("15.0", "15.0", id="digits-fill-the-whole-part"),
    pytest.param("1.5e1", "15.0", id="digits-fill-the-whole-part-exponent"),
    pytest.param("123.4", "123.4", id="one-digit-after-the-whole-part"),
    pytest.param("120.0", "120.0", id="zero-padded-whole-part"),
    pytest.param("-0.0", "-0.0", id="negative-zero"),
    pytest.param("-1e-99999999999999999999", "-0.0", id="negative-underflow"),
    pytest.param("1e-9999999999999999999", "0.0", id="underflow-19-digit-exponent"),
])
def test_floating_start_is_shown_as_read(number, text):
    given, message = floating_start(number, text)
    with pytest.raises(ValueError) as info:
        RetrieveParams.from_json(given)
    assert info.value.args == ("Failed to deserialize from JSON: " + message,)


@pytest.mark.parametrize("text", [
    pytest.param('{"symbols":["A\\ud800', id="after-the-leading-surrogate"),
    pytest.param('{"symbols":["A\\udbff', id="after-the-last-leading-surrogate"),
    pytest.param('{"symbols":["A\\ud800\\', id="after-the-backslash"),
    pytest.param('{"symbols":["A\\ud800\\u', id="after-the-u"),
    pytest.param('{"symbols":["A\\ud800\\udc', id="inside-the-trailing-digits"),
])
def test_text_ending_inside_a_surrogate_pair_is_an_eof(text):
    # The end of the text, not a lone surrogate: the pair might have gone on.
    with pytest.raises(ValueError) as info:
        RetrieveParams.from_json(text)
    assert info.value.args == (
        f"Failed to deserialize from JSON: EOF while parsing a string at line 1 column {len(text)}",)
