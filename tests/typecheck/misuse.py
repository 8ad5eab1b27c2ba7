"""Misuse that both type checkers must flag, each line marked with the error each reports.

The marks are the checkers' own ignore comments, and both report a mark that silences nothing
(mypy in strict mode, basedpyright with reportUnnecessaryTypeIgnoreComment), so make test fails
when the stubs let a marked line through, as it does for an error on an unmarked line. The
functions are never called.
"""

import numpy as np

from tiq import (AccountSummary, Action, BboMsg, BidAskPair, BufferStore, LiveData, Metadata,
                 OhlcvMsg, Parameters, RecordHeader, RetrieveParams, RType, Schema, Side,
                 Stype, SymbolMap, TradeMsg)


def wrong_types(trade: TradeMsg, level: BidAskPair, metadata: Metadata, store: BufferStore) -> None:
    # A float is no integer, whole or not, and numpy's floats are none either.
    BidAskPair(1.5, 2, 3, 4, 5, 6)  # type: ignore[arg-type]  # pyright: ignore[reportArgumentType]
    level.bid_sz = 4.0  # type: ignore[assignment]  # pyright: ignore[reportAttributeAccessIssue]
    trade.price = np.float64(1)  # type: ignore[assignment]  # pyright: ignore[reportAttributeAccessIssue]
    # Members and codes do not stand for each other.
    trade.action = Action.ADD  # type: ignore[assignment]  # pyright: ignore[reportAttributeAccessIssue]
    metadata.schema = 1  # type: ignore[assignment]  # pyright: ignore[reportAttributeAccessIssue]
    Side.from_int(Side.ASK)  # type: ignore[arg-type]  # pyright: ignore[reportArgumentType]
    # A text is no list of texts; 0 and 1 are no booleans; a bytearray is no bytes.
    _ = SymbolMap({"1": "ESZ5"})  # type: ignore[type-var]  # pyright: ignore[reportArgumentType]
    RetrieveParams("ESZ5", "2025-12-15", "2025-12-16", Schema.MBP1, metadata.dataset, Stype.RAW)  # type: ignore[arg-type]  # pyright: ignore[reportArgumentType]
    store.decode_to_df(1, True)  # type: ignore[arg-type]  # pyright: ignore[reportArgumentType]
    BufferStore(bytearray(metadata.encode()))  # type: ignore[arg-type]  # pyright: ignore[reportArgumentType]


def missing_arguments(parameters: Parameters, account: AccountSummary, store: BufferStore) -> None:
    BidAskPair(1, 2, 3)  # type: ignore[call-arg]  # pyright: ignore[reportCallIssue]
    store.decode_to_df(True)  # type: ignore[call-arg]  # pyright: ignore[reportCallIssue]
    LiveData(parameters=parameters, trades=[], signals=[])  # type: ignore[call-overload]  # pyright: ignore[reportCallIssue]
    # Classes without a constructor.
    Side()  # type: ignore[call-arg]  # pyright: ignore[reportCallIssue]
    RecordHeader()  # type: ignore[call-arg]  # pyright: ignore[reportCallIssue]


def read_only_attributes(trade: TradeMsg, bar: OhlcvMsg, bbo: BboMsg, store: BufferStore) -> None:
    trade.ts_event = 1  # type: ignore[misc]  # pyright: ignore[reportAttributeAccessIssue]
    bar.rtype = RType.OHLCV  # type: ignore[misc]  # pyright: ignore[reportAttributeAccessIssue]
    bbo.pretty_price = 1.0  # type: ignore[misc]  # pyright: ignore[reportAttributeAccessIssue]
    store.metadata = store.metadata  # type: ignore[misc]  # pyright: ignore[reportAttributeAccessIssue]
    Schema.MBP1.value = "mbp-1"  # type: ignore[misc]  # pyright: ignore[reportAttributeAccessIssue]


def replay_without_a_none_check(store: BufferStore) -> None:
    _ = store.replay().hd  # type: ignore[union-attr]  # pyright: ignore[reportOptionalMemberAccess]
    record = store.replay()
    _ = record.pretty_price  # type: ignore[union-attr]  # pyright: ignore[reportOptionalMemberAccess]
