"""A tour of tiq: build a record stream, store it in a file, read it back as a table, and
encode a backtest."""

import tempfile
from pathlib import Path

import pandas as pd

from tiq import (Action, BacktestData, BacktestMetaData, BidAskPair, BufferStore, Dataset,
                 Mbp1Msg, Metadata, Parameters, PyBacktestEncoder, PyMetadataEncoder,
                 PyRecordEncoder, Schema, Side, Signals, SignalInstructions, StaticStats,
                 SymbolMap, TimeseriesStats, Trades)

NS = 1_000_000_000          # nanoseconds per second
PX = 1_000_000_000          # prices are fixed point with 9 decimal places
START = 1_765_800_000 * NS  # 2025-12-15 12:00:00 UTC


def quote(instrument_id: int, second: int, bid: float, ask: float, price: float, action: Action,
          side: Side) -> Mbp1Msg:
    level = BidAskPair(bid_px=round(bid * PX), ask_px=round(ask * PX),
                       bid_sz=10 + second, ask_sz=12, bid_ct=2, ask_ct=3)
    return Mbp1Msg(instrument_id=instrument_id, ts_event=START + second * NS, rollover_flag=0,
                   price=round(price * PX), size=1 + second % 3, action=action, side=side,
                   flags=0, depth=0, ts_recv=START + second * NS + 150, ts_in_delta=150,
                   sequence=second, discriminator=0, levels=[level])


def build_stream() -> bytes:
    symbols = SymbolMap({1: "ESZ5", 2: "NQZ5"})
    metadata = Metadata(Schema.MBP1, Dataset.FUTURES, START, START + 10 * NS, symbols)
    records = [
        quote(1, 0, 6801.25, 6801.50, 6801.50, Action.TRADE, Side.ASK),
        quote(2, 1, 25410.00, 25410.75, 25410.25, Action.ADD, Side.BID),
        quote(1, 2, 6801.50, 6801.75, 6801.75, Action.MODIFY, Side.ASK),
        quote(2, 3, 25411.00, 25411.50, 25411.00, Action.CANCEL, Side.BID),
    ]
    metadata_encoder, record_encoder = PyMetadataEncoder(), PyRecordEncoder()
    metadata_encoder.encode_metadata(metadata)
    record_encoder.encode_records(records)
    return metadata_encoder.get_encoded_data() + record_encoder.get_encoded_data()


def read_stream(path: Path) -> None:
    store = BufferStore.from_file(str(path))
    print(f"metadata: {store.metadata}")
    table = store.decode_to_df(pretty_ts=True, pretty_px=True)
    with pd.option_context("display.width", 200, "display.max_columns", 12):
        print(table[["ts_event", "symbol", "action", "side", "price", "size", "bid_px", "ask_px"]])


def encode_backtest() -> None:
    parameters = Parameters("mean reversion", 100_000, "mbp-1", "bar", START, START + 10 * NS,
                            ["ESZ5", "NQZ5"])
    stats = StaticStats(*range(1, 25))
    metadata = BacktestMetaData(1, "demo run", parameters, stats)
    equity = [TimeseriesStats(START + i * NS, 100_000 + 250 * i, 0, 25 * i, 25) for i in range(3)]
    trades = [Trades(1, 1, START, "ESZ5", 2, 6801_500_000_000, 13603_000_000_000, 0, "BUY", 4_000_000)]
    signals = [Signals(START, [SignalInstructions("ESZ5", "MKT", "BUY", 1, 1, 1, 2, "", "")])]
    backtest = BacktestData(metadata, equity, equity, trades, signals)
    data = PyBacktestEncoder().encode_backtest(backtest)
    print(f"backtest stream: {len(data)} bytes, starting {data[:16].hex(' ')}")


def main() -> None:
    stream = build_stream()
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "quotes.bin"
        BufferStore(stream).write_to_file(str(path))
        print(f"wrote {path.stat().st_size} bytes of record stream")
        read_stream(path)
    encode_backtest()


if __name__ == "__main__":
    main()
