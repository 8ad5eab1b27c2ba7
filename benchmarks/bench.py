"""Throughput of the hot paths, in records per second: encoding, replay, list and table.

Run with `make bench`. Each figure is the best of five rounds.
"""

import time

from tiq import (Action, BidAskPair, BufferStore, Dataset, Mbp1Msg, Metadata, PyMetadataEncoder,
                 PyRecordEncoder, Schema, Side, SymbolMap)

N = 200_000


def best(fn, rounds=5):
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        fn()
        times.append(time.perf_counter() - start)
    return min(times)


def report(name, seconds, count=N):
    print(f"{name:<28} {count / seconds / 1e6:8.3f} M records/s  ({seconds * 1e3:8.1f} ms)")


def main():
    level = BidAskPair(1, 2, 3, 4, 5, 6)
    records = [Mbp1Msg(i % 50, i, 0, i, 1, Action.ADD, Side.BID, 0, 0, i, 0, i, 0, [level])
               for i in range(N)]
    metadata = Metadata(Schema.MBP1, Dataset.FUTURES, 0, N,
                        SymbolMap({i: f"SYM{i}" for i in range(50)}))
    meta_encoder, record_encoder = PyMetadataEncoder(), PyRecordEncoder()
    meta_encoder.encode_metadata(metadata)
    header = meta_encoder.get_encoded_data()

    report("encode_records", best(lambda: record_encoder.encode_records(records)))
    body = record_encoder.get_encoded_data()
    stream = header + body

    def replay_all():
        store = BufferStore(stream)
        while store.replay() is not None:
            pass

    report("replay", best(replay_all))
    report("decode_to_array", best(lambda: BufferStore(stream).decode_to_array()))
    report("Mbp1Msg.__dict__()", best(lambda: [r.__dict__() for r in records]))
    small = N // 10
    head = header + body[:small * 96]
    report("decode_to_df(True, True)",
           best(lambda: BufferStore(head).decode_to_df(True, True), rounds=3), small)


if __name__ == "__main__":
    main()
