"""Many stream files as one table: a Dask DataFrame with one partition per file, each file read
and decoded by the worker that computes its partition, so the files are decoded in parallel (here
by local processes; the same code runs on a dask.distributed cluster)."""

import tempfile
from collections.abc import Callable, Sequence
from pathlib import Path
from typing import Protocol, cast

import dask.dataframe as dd
import pandas as pd

from tiq import (Action, BidAskPair, BufferStore, Dataset, Mbp1Msg, Metadata, PyMetadataEncoder,
                 PyRecordEncoder, Schema, Side, SymbolMap)

NS = 1_000_000_000          # nanoseconds per second
PX = 1_000_000_000          # prices are fixed point with 9 decimal places
DAY = 86_400 * NS
START = 1_765_800_000 * NS  # 2025-12-15 12:00:00 UTC
TICKERS = {1: "ESZ5", 2: "NQZ5"}
BASE_PRICE = {1: 6800.0, 2: 25400.0}

# The columns each partition keeps, with the types decode_to_df gives them: handed to Dask as the
# frame's `meta`, so that it need not decode a file up front to learn them.
COLUMNS = {"ts_event": "str", "symbol": "str", "sequence": "int64", "price": "float64",
           "size": "int64"}
META = pd.DataFrame({name: pd.Series(dtype=dtype) for name, dtype in COLUMNS.items()})


# Dask annotates little of its DataFrame API, so that type checkers would see what its calls
# return as unknown. The part this example uses, with the types it has:
class Frame(Protocol):
    """A Dask DataFrame (dask.dataframe.DataFrame)."""

    @property
    def npartitions(self) -> int: ...

    def groupby(self, by: str) -> "FrameGroups": ...

    def compute(self, *, scheduler: str | None = None) -> pd.DataFrame: ...


class FrameGroups(Protocol):
    def __getitem__(self, column: str) -> "ColumnGroups": ...


class ColumnGroups(Protocol):
    def agg(self, how: list[str]) -> Frame: ...


class FromMap(Protocol):
    def __call__(self, func: Callable[[str], pd.DataFrame], inputs: Sequence[str], /, *,
                 meta: pd.DataFrame) -> Frame: ...


from_map = cast(FromMap, dd.from_map)


def trade(instrument_id: int, ts_event: int, sequence: int, price: float) -> Mbp1Msg:
    level = BidAskPair(bid_px=round((price - 0.25) * PX), ask_px=round(price * PX),
                       bid_sz=10, ask_sz=12, bid_ct=2, ask_ct=3)
    return Mbp1Msg(instrument_id=instrument_id, ts_event=ts_event, rollover_flag=0,
                   price=round(price * PX), size=1 + sequence % 3, action=Action.TRADE,
                   side=Side.ASK, flags=0, depth=0, ts_recv=ts_event + 150, ts_in_delta=150,
                   sequence=sequence, discriminator=0, levels=[level])


def day_stream(day: int, records: int) -> bytes:
    """One day's stream: `records` trades, one a second, alternating between the two
    instruments; their sequence numbers are day * 1000 + 0, 1, 2, ..."""
    begin = START + day * DAY
    metadata = Metadata(Schema.MBP1, Dataset.FUTURES, begin, begin + records * NS,
                        SymbolMap(TICKERS))
    trades = [trade(1 + i % 2, begin + i * NS, day * 1000 + i, BASE_PRICE[1 + i % 2] + day + i / 4)
              for i in range(records)]
    metadata_encoder, record_encoder = PyMetadataEncoder(), PyRecordEncoder()
    metadata_encoder.encode_metadata(metadata)
    record_encoder.encode_records(trades)
    return metadata_encoder.get_encoded_data() + record_encoder.get_encoded_data()


def write_files(folder: Path, days: int, records: int) -> list[Path]:
    """Writes one stream file a day into `folder` and returns their paths, in day order."""
    paths = [folder / f"trades-{day:02}.bin" for day in range(days)]
    for day, path in enumerate(paths):
        BufferStore(day_stream(day, records)).write_to_file(str(path))
    return paths


def read_file(path: str) -> pd.DataFrame:
    """One partition: the whole file's records, as decode_to_df gives them, in the columns and
    types of META. A table none of whose instrument ids the file's symbol map holds comes without
    the symbol column (and one of no records without any): reindex adds what is missing, empty."""
    table = BufferStore.from_file(path).decode_to_df(pretty_ts=True, pretty_px=True)
    return table.reindex(columns=list(COLUMNS)).astype(COLUMNS)


def read_files(paths: Sequence[Path]) -> Frame:
    """The files as one lazy frame, one partition per file in the order given."""
    return from_map(read_file, [str(path) for path in paths], meta=META)


def price_summary(frame: Frame) -> Frame:
    """The number of trades and their mean price per symbol (lazy, like the frame)."""
    return frame.groupby("symbol")["price"].agg(["count", "mean"])


def main() -> None:
    with tempfile.TemporaryDirectory() as folder:
        paths = write_files(Path(folder), days=5, records=8)
        frame = read_files(paths)
        print(f"{len(paths)} files, {frame.npartitions} partitions")
        # Local worker processes; with a dask.distributed Client connected, compute() without a
        # scheduler runs on its cluster.
        print(price_summary(frame).compute(scheduler="processes"))


if __name__ == "__main__":
    main()
