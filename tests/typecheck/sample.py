"""Typed use of tiq with numpy's integers, as values come from numpy arrays and pandas columns.

make test checks this file with mypy and basedpyright in strict mode, and the suite runs it
(test_package.py): what the checkers take here, the module takes too.
"""

import numpy as np

from tiq import (AccountSummary, Action, BacktestData, BacktestMetaData, BboMsg, BidAskPair,
                 BufferStore, Dataset, LiveData, Mbp1Msg, Metadata, OhlcvMsg, Parameters,
                 PyMetadataEncoder, PyRecordEncoder, RetrieveParams, RType, Schema, Side,
                 SignalInstructions, Signals, StaticStats, Stype, SymbolMap, TimeseriesStats,
                 TradeMsg, Trades)

PX = np.int64(1_000_000_000)  # prices are fixed point with 9 decimal places
START = np.uint64(1_765_800_000_000_000_000)  # nanoseconds since the UNIX epoch, UTC


def records() -> tuple[Mbp1Msg, TradeMsg, BboMsg, OhlcvMsg]:
    level = BidAskPair(bid_px=np.int64(6801) * PX, ask_px=np.int64(6802) * PX,
                       bid_sz=np.uint32(10), ask_sz=np.uint32(12), bid_ct=np.uint32(2),
                       ask_ct=np.uint32(3))
    level.bid_sz = np.uint32(4)
    mbp1 = Mbp1Msg(np.uint32(1), START, np.uint8(0), np.int64(6802) * PX, np.uint32(1),
                   Action.TRADE, Side.ASK, np.uint8(0), np.uint8(0), START, np.int32(150),
                   np.uint32(1), np.uint32(0), [level])
    mbp1.price = np.int64(6803) * PX
    mbp1.side = np.int8(66)
    trade = TradeMsg(instrument_id=np.uint32(2), ts_event=START, rollover_flag=np.uint8(0),
                     price=np.int64(5), size=np.uint32(1), action=Action.from_int(np.uint8(84)),
                     side=Side.from_int(np.int16(66)), flags=np.uint8(0), depth=np.uint8(0),
                     ts_recv=START, ts_in_delta=np.int32(0), sequence=np.uint32(2))
    trade.instrument_id = np.uint32(3)
    bbo = BboMsg(np.uint32(1), START, np.uint8(0), np.int64(5), np.uint32(1), Side.BID,
                 np.uint8(0), START, np.uint32(3), (level,))
    bbo.ts_event = START + np.uint64(1)
    bbo.bid_px = np.int64(7) * PX
    bbo.ask_ct = np.uint32(9)
    bar = OhlcvMsg(np.uint32(1), START, np.uint8(0), np.int64(1), np.int64(4), np.int64(0),
                   np.int64(2), np.uint64(100))
    bar.volume = np.uint64(101)
    header = bar.hd
    header.rollover_flag = np.uint8(1)
    bar.hd = header
    return mbp1, trade, bbo, bar


def replayed(store: BufferStore) -> list[int]:
    prices: list[int] = []
    while (record := store.replay()) is not None:
        if isinstance(record, OhlcvMsg):
            prices.append(record.close)
        else:
            prices.append(record.price)
    return prices


def stream() -> None:
    mbp1, _, bbo, _ = records()
    symbols = SymbolMap({np.uint32(1): "ESZ5"})
    symbols.map = {np.int64(1): "ESZ5", np.int64(2): "NQZ5"}
    metadata = Metadata(Schema.MBP1, Dataset.FUTURES, START, START + np.uint64(10), symbols)
    metadata.end = np.uint64(2**64 - 1)
    metadata_encoder, record_encoder = PyMetadataEncoder(), PyRecordEncoder()
    metadata_encoder.encode_metadata(metadata)
    record_encoder.encode_records([mbp1, mbp1])
    data = metadata_encoder.get_encoded_data() + record_encoder.get_encoded_data()

    assert replayed(BufferStore(data)) == [6803 * 1_000_000_000] * 2
    table = BufferStore(data).decode_to_df(pretty_ts=np.bool_(True), pretty_px=np.True_)
    assert list(table["symbol"]) == ["ESZ5", "ESZ5"]
    assert symbols.get_ticker(np.uint16(2)) == "NQZ5"
    assert RType.from_int(np.uint8(5)) == RType.BBO
    assert bbo.levels[0].bid_px == 7 * 1_000_000_000 and bbo.levels[0].ask_ct == 9

    params = RetrieveParams(("ESZ5",), "2025-12-15", "2025-12-16", Schema.MBP1, Dataset.FUTURES,
                            Stype.RAW)
    params.start_ts = np.int64(-1)
    assert params.start_ts == -1


def results() -> None:
    parameters = Parameters("momentum", np.int64(100_000), "ohlcv-1d", "bars", np.int64(0),
                            np.int64(1), ["ESZ5"])
    parameters.capital = np.int32(5)
    stats = StaticStats(*(np.int64(i) for i in range(24)))
    stats.total_trades = np.int16(-3)
    point = TimeseriesStats(np.int64(0), np.int64(1), np.int64(2), np.int64(3), np.int64(4))
    point.period_return = np.int8(-1)
    trade = Trades(np.int32(1), np.int32(1), np.int64(0), "ESZ5", np.int64(2), np.int64(3),
                   np.int64(6), np.int64(0), "BUY", np.int64(1))
    trade.fees = np.uint8(2)
    instruction = SignalInstructions("ESZ5", "MKT", "BUY", np.int32(1), np.int32(1),
                                     np.int64(1), np.int32(2), "", "")
    instruction.quantity = np.int32(3)
    signal = Signals(np.int64(0), [instruction])
    signal.timestamp = np.int64(1)
    metadata = BacktestMetaData(np.uint16(1), "run", parameters, stats)
    metadata.backtest_id = np.uint16(2)
    backtest = BacktestData(metadata, [point], [point], [trade], [signal])
    assert backtest.to_dict()["metadata"]["backtest_id"] == 2

    account = AccountSummary("USD", *(np.int64(i) for i in range(20)))
    account.end_unrealized_pnl = np.int64(-5)
    live = LiveData(np.uint16(7), parameters, [trade], [signal], account)
    live.live_id = np.uint16(8)
    assert live.to_dict()["live_id"] == 8
    live.live_id = None
    assert LiveData(parameters=parameters, trades=(), signals=(), account=account).live_id is None


def main() -> None:
    mbp1, trade, _, bar = records()
    assert (mbp1.levels[0].bid_sz, mbp1.side, trade.instrument_id) == (4, 66, 3)
    assert (bar.volume, bar.rollover_flag) == (101, 1)
    assert all(type(v) is int for v in (mbp1.price, trade.ts_event, bar.volume))
    stream()
    results()


if __name__ == "__main__":
    main()
