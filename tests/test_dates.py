"""UTC date texts to nanosecond timestamps and back, seen through RetrieveParams (reading) and
the pretty timestamps of the buffer store's table (formatting)."""

import calendar
import struct
import time

import pytest

from probes import DictMethod
from tiq._lib import BufferStore, Dataset, OhlcvMsg, RetrieveParams, Schema, Stype

SECOND = 10**9
DAY = 86_400 * SECOND
MIDNIGHT_2024_01_01 = 1_704_067_200 * SECOND
I64_MAX = 2**63 - 1
I64_MIN = -(2**63)
LARGEST_SECOND = I64_MAX // SECOND * SECOND  # 2262-04-11 23:47:16


def read(text):
    """The timestamp that a date text reads as."""
    return RetrieveParams([], text, "2024-01-01", Schema.MBP1, Dataset.FUTURES, Stype.RAW).start_ts


def read_failure(text):
    with pytest.raises(OSError) as info:
        read(text)
    assert type(info.value) is OSError
    (message,) = info.value.args
    prefix = "Failed to create RetrieveParams : "
    assert message.startswith(prefix)
    return message[len(prefix):]


def shown(*timestamps):
    """The texts that pretty timestamps give for `timestamps`, read back through a stream.
    Record timestamps are unsigned: a negative one is stored as its two's complement and reaches
    the table through a `__dict__` method that reads the field as signed."""
    metadata_half = struct.pack("<HBBQQI", 22, 1, 1, 0, 0, 0)
    records = b"".join(struct.pack("<BBxxIQB7xqqqqQ", 16, 2, 0, ts % 2**64, 0, 0, 0, 0, 0, 0)
                       for ts in timestamps)
    store = BufferStore(metadata_half + records)
    with DictMethod(OhlcvMsg) as replaced:
        if min(timestamps) < 0:
            replaced.set(lambda record: dict(replaced.original(record),
                                             ts_event=as_signed(record.ts_event)))
        table = store.decode_to_df(True, False)
    return list(table["ts_event"])


def as_signed(value):
    """An unsigned 64-bit value read as signed."""
    return value - 2**64 if value > I64_MAX else value


# The Unicode white-space characters: each end of each range of their code points, and the
# characters just outside them. U+180E was white space before Unicode 6.3; U+001C to U+001F are
# white space to Python's str.isspace, not to Unicode.
WHITE_SPACE_RANGE_ENDS = [0x09, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x200A, 0x2028, 0x2029,
                          0x202F, 0x205F, 0x3000]
NOT_WHITE_SPACE = [0x08, 0x0E, 0x1C, 0x1F, 0x21, 0x84, 0x86, 0x9F, 0xA1, 0x167F, 0x1681, 0x180E,
                   0x1FFF, 0x200B, 0x2027, 0x202A, 0x202E, 0x2030, 0x205E, 0x2060, 0x2FFF, 0x3001]


def between_date_and_time(code, outcome):
    """A date and a time with the character `code` between them, and what that reads as."""
    return pytest.param(f"2024-01-01{chr(code)}00:00:00", outcome, id=f"U+{code:04X}-between")


@pytest.mark.parametrize("text, expected", [
    pytest.param("2024-01-02", MIDNIGHT_2024_01_01 + DAY, id="date-only"),
    pytest.param("2024-01-02 09:30:00", MIDNIGHT_2024_01_01 + DAY + 34_200 * SECOND,
                 id="date-and-time"),
    pytest.param("1969-12-31 23:59:59", -SECOND, id="second-before-epoch"),
    pytest.param("1970-01-01 00:00:00", 0, id="epoch"),
    pytest.param("2024-02-29", MIDNIGHT_2024_01_01 + 59 * DAY, id="leap-day-2024"),
    pytest.param("2000-02-29", 951_782_400 * SECOND, id="leap-day-2000"),
    pytest.param("1900-03-01", -2_203_891_200 * SECOND, id="march-1900"),
    # White space before each numeric field, of any Unicode kind.
    pytest.param("2024- 1- 1", MIDNIGHT_2024_01_01, id="space-before-month-and-day"),
    pytest.param(" 2024-01-01 00:00:00", MIDNIGHT_2024_01_01, id="space-before-year"),
    pytest.param("2024-01-01 \u3000\t0:\u00a00: 0", MIDNIGHT_2024_01_01,
                 id="unicode-spaces-before-time-fields"),
    # The blank between date and time: any run of white space, none included.
    pytest.param("2024-01-0100:00:00", MIDNIGHT_2024_01_01, id="no-blank-before-time"),
    pytest.param("2024-01-01   00:00:00", MIDNIGHT_2024_01_01, id="three-blanks-before-time"),
    *(between_date_and_time(code, MIDNIGHT_2024_01_01) for code in WHITE_SPACE_RANGE_ENDS),
    # One-digit fields and the signed year form.
    pytest.param("2024-1-1 1:2:3", MIDNIGHT_2024_01_01 + 3_723 * SECOND, id="one-digit-fields"),
    pytest.param("+2024-01-01 00:00:00", MIDNIGHT_2024_01_01, id="signed-year"),
    pytest.param("+0002024-01-01 00:00:00", MIDNIGHT_2024_01_01, id="signed-year-zero-padded"),
    # A second of 60 is one second past 59, in any minute.
    pytest.param("2024-01-01 12:30:60", MIDNIGHT_2024_01_01 + (12 * 3600 + 31 * 60) * SECOND,
                 id="second-60-mid-day"),
    pytest.param("2023-12-31 23:59:60", MIDNIGHT_2024_01_01, id="second-60-at-year-end"),
    # The ends of the nanosecond range.
    pytest.param("2262-04-11 23:47:16", LARGEST_SECOND, id="largest-second"),
    pytest.param("1677-09-21 00:12:44", -LARGEST_SECOND, id="smallest-second"),
    pytest.param("2262-04-11", 106_751 * DAY, id="largest-day"),
    pytest.param("1677-09-22", -106_751 * DAY, id="smallest-day"),
])
def test_date_texts_read_as_utc_nanoseconds(text, expected):
    assert read(text) == expected


def utc_seconds(text):
    """The seconds since the epoch of a "%Y-%m-%d %H:%M:%S" text, by Python's own calendar."""
    return calendar.timegm(time.strptime(text, "%Y-%m-%d %H:%M:%S"))


# The days around leap days and the century years of the 400-year cycle: 2000 has a 29 February,
# 1700, 1800, 1900, 2100 and 2200 do not.
CYCLE_DAYS_BEFORE_1970 = [
    "1700-02-28 23:59:59", "1700-03-01 00:00:00",
    "1800-02-28 23:59:59", "1800-03-01 00:00:00",
    "1899-12-31 23:59:59", "1900-01-01 00:00:00", "1900-02-28 00:00:00", "1900-02-28 23:59:59",
    "1900-03-01 00:00:00", "1900-12-31 23:59:59", "1901-01-01 00:00:00",
]
CYCLE_DAYS_SINCE_1970 = [
    "1999-12-31 23:59:59", "2000-01-01 00:00:00", "2000-02-28 23:59:59", "2000-02-29 00:00:00",
    "2000-02-29 23:59:59", "2000-03-01 00:00:00", "2000-12-31 23:59:59", "2001-01-01 00:00:00",
    "2004-02-29 00:00:00",
    "2099-12-31 23:59:59", "2100-01-01 00:00:00", "2100-02-28 00:00:00", "2100-02-28 23:59:59",
    "2100-03-01 00:00:00", "2100-12-31 23:59:59", "2101-01-01 00:00:00",
    "2200-02-28 23:59:59", "2200-03-01 00:00:00",
]


@pytest.mark.parametrize("text", CYCLE_DAYS_BEFORE_1970 + CYCLE_DAYS_SINCE_1970)
def test_days_across_the_calendar_cycles_read_as_utc(text):
    assert read(text) == utc_seconds(text) * SECOND
    if text.endswith(" 00:00:00"):
        assert read(text[:10]) == utc_seconds(text) * SECOND


@pytest.mark.parametrize("texts", [CYCLE_DAYS_BEFORE_1970, CYCLE_DAYS_SINCE_1970],
                         ids=["before-1970", "since-1970"])
def test_days_across_the_calendar_cycles_format_as_utc(texts):
    # Every nanosecond of a second shows it.
    firsts = [utc_seconds(t) * SECOND for t in texts]
    assert shown(*firsts) == texts
    assert shown(*(t + SECOND - 1 for t in firsts)) == texts


@pytest.mark.parametrize("text, kind", [
    pytest.param("", "premature end of input", id="empty"),
    # 8 bytes: read with the time of day
    pytest.param("2024-1-1", "premature end of input", id="short-date-read-with-time"),
    pytest.param("2024-01-01 00:00", "premature end of input", id="no-seconds"),
    pytest.param("2024-01-", "premature end of input", id="no-day"),
    pytest.param("+", "premature end of input", id="sign-alone"),
    # two digits at most: the third starts the hour
    pytest.param("2024-01-011", "premature end of input", id="third-day-digit-starts-hour"),
    pytest.param("2024-01-01T00:00:00", "input contains invalid characters", id="letter-T-before-time"),
    pytest.param("abcdefghij", "input contains invalid characters", id="letters"),
    # the unsigned year has four digits
    pytest.param("20245-01-01", "input contains invalid characters", id="five-digit-year"),
    # no white space before a separator
    pytest.param("2024 -01-01", "input contains invalid characters", id="space-before-separator"),
    pytest.param("2024/01/01", "input contains invalid characters", id="slash-separators"),
    pytest.param("+-2024-01-01 00:00:00", "input contains invalid characters", id="two-signs"),
    pytest.param("2024-01-01 -1:00:00", "input contains invalid characters", id="negative-hour"),
    # 10 characters, 11 bytes
    pytest.param("2024-01-1\u00e9", "input contains invalid characters", id="non-ascii-day-digit"),
    *(between_date_and_time(code, "input contains invalid characters") for code in NOT_WHITE_SPACE),
    pytest.param("2024-01-01 00:00:00Z", "trailing input", id="zone-letter"),
    pytest.param("2024-01-01 00:00:00 ", "trailing input", id="trailing-space"),
    # 10 bytes: the date alone
    pytest.param("2024-01-1 ", "trailing input", id="short-date-and-space"),
    pytest.param("2024-13-01", "input is out of range", id="month-13"),
    pytest.param("2024-00-01", "input is out of range", id="month-0"),
    pytest.param("2024-01-32", "input is out of range", id="day-32"),
    pytest.param("2024-01-00", "input is out of range", id="day-0"),
    pytest.param("2023-02-29", "input is out of range", id="feb-29-common-year"),
    # the 31st of each month of 30 days
    *(pytest.param(f"2024-{month:02}-31", "input is out of range", id=f"day-31-of-month-{month}")
      for month in (4, 6, 9, 11)),
    pytest.param("2100-02-29", "input is out of range", id="feb-29-2100"),
    pytest.param("1900-02-29", "input is out of range", id="feb-29-1900"),
    pytest.param("1800-02-29 00:00:00", "input is out of range", id="feb-29-1800"),
    pytest.param("2200-02-29 12:00:00", "input is out of range", id="feb-29-2200"),
    pytest.param("2000-02-30", "input is out of range", id="feb-30-leap-year"),
    pytest.param("2024-01-01 24:00:00", "input is out of range", id="hour-24"),
    pytest.param("2024-01-01 00:60:00", "input is out of range", id="minute-60"),
    pytest.param("2024-01-01 00:00:61", "input is out of range", id="second-61"),
    # Each range is tested as its field is read, before the rest of the text.
    pytest.param("2024-13-01 garbage", "input is out of range", id="month-checked-before-rest"),
    # The day is checked against its month after the whole text has been read.
    pytest.param("2023-02-30 00:00:00Z", "trailing input", id="trailing-found-before-feb-30"),
    pytest.param("+99999999999-01-01 00:00:00", "input is out of range", id="huge-year"),
])
def test_malformed_date_texts_fail_with_the_first_kind_met(text, kind):
    assert read_failure(text) == "Parse Error : " + kind


@pytest.mark.parametrize("text", [
    "2262-04-11 23:47:17",
    "2262-04-11 23:47:60",
    "2262-04-12",
    "1677-09-21 00:12:43",
    "1677-09-21",
    "-2024-01-01 00:00:00",
    "+2147483647-12-31 23:59:59",
    "970-01-01 00:00:00",
])
def test_well_formed_dates_outside_the_timestamp_range_are_date_errors(text):
    assert read_failure(text) == "Date error: date out of range for a nanosecond timestamp"


@pytest.mark.parametrize("timestamp, text", [
    (0, "1970-01-01 00:00:00"),
    (SECOND - 1, "1970-01-01 00:00:00"),
    (MIDNIGHT_2024_01_01 + DAY + 34_200 * SECOND + SECOND - 1, "2024-01-02 09:30:00"),
    (951_782_400 * SECOND, "2000-02-29 00:00:00"),
    (951_868_799 * SECOND, "2000-02-29 23:59:59"),
    (1_709_251_200 * SECOND, "2024-03-01 00:00:00"),
    (I64_MAX, "2262-04-11 23:47:16"),
    # Before the epoch, rounded down too: to the second before.
    (-1, "1969-12-31 23:59:59"),
    (-SECOND, "1969-12-31 23:59:59"),
    (-SECOND - 1, "1969-12-31 23:59:58"),
    (-DAY, "1969-12-31 00:00:00"),
    (-DAY - 1, "1969-12-30 23:59:59"),
    (I64_MIN, "1677-09-21 00:12:43"),
])
def test_timestamps_format_as_utc_text_rounded_down(timestamp, text):
    assert shown(timestamp) == [text]


def test_formatting_then_reading_rounds_down_to_the_second():
    timestamps = [-LARGEST_SECOND, -SECOND - 1, -1, 0, 1, SECOND, 1_234_567_890_123_456_789,
                  I64_MAX]
    timestamps += list(range(-LARGEST_SECOND, I64_MAX, 97 * DAY + 12_345_678_901))
    assert [read(text) for text in shown(*timestamps)] == [t // SECOND * SECOND for t in timestamps]


def test_reading_then_formatting_gives_the_canonical_text():
    texts = ["2024- 1- 2  3:04:05", "2023-12-31 23:59:60", "2024-02-29", "+1999-9-9 9:9:9"]
    assert shown(*map(read, texts)) == [
        "2024-01-02 03:04:05", "2024-01-01 00:00:00", "2024-02-29 00:00:00", "1999-09-09 09:09:09"]


# ---- each field's limits and each character class, on both sides ----

LAST_DAYS = [pytest.param(year, month, calendar.monthrange(year, month)[1], id=f"{year}-{month:02}")
             for year in (2023, 2024) for month in range(1, 13)]


@pytest.mark.parametrize("year, month, last", LAST_DAYS)
def test_last_day_of_every_month_is_read_and_the_next_is_out_of_range(year, month, last):
    text = f"{year}-{month:02}-{last:02}"
    assert read(text) == utc_seconds(text + " 00:00:00") * SECOND
    assert read(text + " 23:59:59") == utc_seconds(text + " 23:59:59") * SECOND
    assert read(f"{year}-{month:02}-01") == utc_seconds(f"{year}-{month:02}-01 00:00:00") * SECOND
    assert read_failure(f"{year}-{month:02}-{last + 1:02}") == "Parse Error : input is out of range"


@pytest.mark.parametrize("text, kind", [
    # the year's magnitude: the largest 32-bit value is a year (outside the timestamps), one more
    # is not, with either sign
    pytest.param("+2147483647-01-01 00:00:00", None, id="year-plus-max"),
    pytest.param("+2147483648-01-01 00:00:00", "input is out of range", id="year-plus-max+1"),
    pytest.param("-2147483647-01-01 00:00:00", None, id="year-minus-max"),
    pytest.param("-2147483648-01-01 00:00:00", "input is out of range", id="year-minus-max+1"),
    # the leap years outside the timestamps: the day is checked before the range
    pytest.param("0000-02-29", None, id="leap-0"),
    pytest.param("0001-02-29", "input is out of range", id="common-1"),
    pytest.param("-0004-02-29 00:00:00", None, id="leap-minus-4"),
    pytest.param("-0001-02-29 00:00:00", "input is out of range", id="common-minus-1"),
    pytest.param("-0100-02-29 00:00:00", "input is out of range", id="common-minus-100"),
    pytest.param("-0400-02-29 00:00:00", None, id="leap-minus-400"),
    pytest.param("2400-02-29", None, id="leap-2400"),
    pytest.param("2300-02-29", "input is out of range", id="common-2300"),
    pytest.param("9996-02-29", None, id="leap-9996"),
    pytest.param("9999-02-29", "input is out of range", id="common-9999"),
    # '/' and ':' stand just below and above the digits, in first and later places of fields
    pytest.param("/024-01-01", "input contains invalid characters", id="year-first-/"),
    pytest.param(":024-01-01", "input contains invalid characters", id="year-first-:"),
    pytest.param("202/-01-01", "input contains invalid characters", id="year-last-/"),
    pytest.param("202:-01-01", "input contains invalid characters", id="year-last-:"),
    pytest.param("+/024-01-01 00:00:00", "input contains invalid characters", id="year-signed-/"),
    pytest.param("+2:24-01-01 00:00:00", "input contains invalid characters", id="year-signed-:"),
    pytest.param("2024-1/-01", "input contains invalid characters", id="month-second-/"),
    pytest.param("2024-1:-01", "input contains invalid characters", id="month-second-:"),
    pytest.param("2024-01-/1", "input contains invalid characters", id="day-first-/"),
    pytest.param("2024-01-01 /0:00:00", "input contains invalid characters", id="hour-first-/"),
    pytest.param("2024-01-01 1/:00:00", "input contains invalid characters", id="hour-second-/"),
    pytest.param("2024-01-01 00::0:00", "input contains invalid characters", id="minute-first-:"),
    pytest.param("2024-01-01 00:00:5:", "trailing input", id="second-second-:"),
    pytest.param("2024-01-01 00:00:5/", "trailing input", id="second-second-/"),
    # the text lengths around the date alone's ten bytes
    pytest.param("2024-1-01", "premature end of input", id="9-bytes"),
    pytest.param("2024-01-1", "premature end of input", id="9-bytes-short-day"),
    pytest.param("2024-01-01 ", "premature end of input", id="11-bytes-blank"),
    pytest.param("2024-01-01 0", "premature end of input", id="12-bytes"),
    pytest.param("2024-1-1 0", "trailing input", id="10-bytes-with-an-hour"),
])
def test_limits_of_the_year_the_leap_day_the_digits_and_the_length(text, kind):
    expected = ("Date error: date out of range for a nanosecond timestamp" if kind is None
                else "Parse Error : " + kind)
    assert read_failure(text) == expected


@pytest.mark.parametrize("text, seconds_of_day", [
    # each time field at its lowest and highest value, and the largest with one digit
    pytest.param("2024-01-01 00:00:00", 0, id="all-lowest"),
    pytest.param("2024-01-01 23:00:00", 23 * 3600, id="hour-23"),
    pytest.param("2024-01-01 9:59:00", 9 * 3600 + 59 * 60, id="minute-59"),
    pytest.param("2024-01-01 00:00:59", 59, id="second-59"),
    pytest.param("2024-01-01 00:00:60", 60, id="second-60"),
    pytest.param("2024-01-01 23:59:60", 86_400, id="last-leap-second"),
    pytest.param("2024-01-01 9:9:9", 9 * 3600 + 9 * 60 + 9, id="one-digit-9"),
])
def test_time_fields_at_their_limits(text, seconds_of_day):
    assert read(text) == MIDNIGHT_2024_01_01 + seconds_of_day * SECOND
