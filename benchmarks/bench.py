"""Throughput of the hot paths, in records per second: encoding, replay, list and table; then
replay() per record beside the making of a bytearray(96) by the same loop; then the bulk list of
a million records set beside its one-at-a-time road and numpy's, with its peak memory.

Run with `make bench`. Each throughput figure is the best of five rounds; each figure of the
comparisons is the median of interleaved rounds.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np

import tiq

N = 200_000
BULK = 1_000_000

# The Mbp1Msg image: every field at its offset, the reserved bytes left out.
MBP1_DTYPE = np.dtype({
    "names": ["length", "rtype", "instrument_id", "ts_event", "rollover_flag", "price", "size",
              "action", "side", "depth", "flags", "ts_recv", "ts_in_delta", "sequence",
              "discriminator", "bid_px", "ask_px", "bid_sz", "ask_sz", "bid_ct", "ask_ct"],
    "formats": ["u1", "u1", "<u4", "<u8", "u1", "<i8", "<u4", "i1", "i1", "u1", "u1", "<u8",
                "<i4", "<u4", "<u4", "<i8", "<i8", "<u4", "<u4", "<u4", "<u4"],
    "offsets": [0, 1, 4, 8, 16, 24, 32, 36, 37, 38, 39, 40, 48, 52, 56, 64, 72, 80, 84, 88, 92],
    "itemsize": 96,
})


def best(fn, rounds=5):
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        fn()
        times.append(time.perf_counter() - start)
    return min(times)


def report(name, seconds, count=N):
    print(f"{name:<28} {count / seconds / 1e6:8.3f} M records/s  ({seconds * 1e3:8.1f} ms)")


def stream_of(count):
    """`count` varied Mbp1Msg records, and the metadata half and body of their stream."""
    level = tiq.BidAskPair(1, 2, 3, 4, 5, 6)
    records = [tiq.Mbp1Msg(i % 50, i, 0, i, 1, tiq.Action.ADD, tiq.Side.BID, 0, 0, i, 0, i, 0,
                           [level]) for i in range(count)]
    metadata = tiq.Metadata(tiq.Schema.MBP1, tiq.Dataset.FUTURES, 0, count,
                            tiq.SymbolMap({i: f"SYM{i}" for i in range(50)}))
    meta_encoder, record_encoder = tiq.PyMetadataEncoder(), tiq.PyRecordEncoder()
    meta_encoder.encode_metadata(metadata)
    record_encoder.encode_records(records)
    return records, meta_encoder.get_encoded_data(), record_encoder.get_encoded_data()


def bulk_stream():
    """A million records: a varied tenth, repeated."""
    _, header, body = stream_of(BULK // 10)
    return header, body * 10


def bulk_roads(body):
    """The three ways to a list of a million records: each a function of a fresh store."""
    return {
        "decode_to_array": lambda store: store.decode_to_array(),
        "replay collection": lambda store: list(iter(store.replay, None)),
        "numpy tolist": lambda _: np.frombuffer(body, dtype=MBP1_DTYPE).tolist(),
    }


def report_replay_per_record(stream, count=N):
    """replay() per record beside one bytearray(96) per turn of the same loop: a C call that
    makes an object of about a record's size, with the loop's own cost in both."""
    def replay_loop(store):
        replay = store.replay
        for _ in range(count):
            replay()

    def bytearray_loop(_):
        make = bytearray
        for _ in range(count):
            make(96)

    times = {"replay()": [], "bytearray(96)": []}
    for _ in range(15):
        for name, loop in (("replay()", replay_loop), ("bytearray(96)", bytearray_loop)):
            store = tiq.BufferStore(stream)
            start = time.perf_counter()
            loop(store)
            times[name].append(time.perf_counter() - start)
            del store
    ns = {name: statistics.median(t) / count * 1e9 for name, t in times.items()}
    print(f"\n{count:,} calls, ns per call, medians of interleaved rounds:")
    for name, value in ns.items():
        print(f"  {name:<26} {value:8.1f} ns")
    print(f"  replay() / bytearray(96)   {ns['replay()'] / ns['bytearray(96)']:8.2f}")


def interleaved_medians(roads, make_store, rounds=7):
    """The median time of each road, the roads taking turns in every round; the store is made
    and the result dropped outside the timing."""
    times = {name: [] for name in roads}
    for _ in range(rounds):
        for name, road in roads.items():
            store = make_store()
            start = time.perf_counter()
            result = road(store)
            times[name].append(time.perf_counter() - start)
            assert len(result) == BULK
            del result, store
    return {name: statistics.median(t) for name, t in times.items()}


# Run alone in a fresh interpreter: the process's peak resident memory while decode_to_array
# runs, less its resident memory just before (the store and its stream already in place). The
# peak mark is reset first, so nothing earlier counts; C++ allocations count too.
PEAK_PROBE = """
import re, sys
from tiq import BufferStore

def kib(key):
    with open("/proc/self/status") as f:
        return int(re.search(key + r":\\s+(\\d+)", f.read()).group(1))

store = BufferStore.from_file(sys.argv[1])
with open("/proc/self/clear_refs", "w") as f:
    f.write("5")
before = kib("VmRSS")
records = store.decode_to_array()
print((kib("VmHWM") - before) * 1024 / len(records))
"""


def peak_bytes_per_record(header, body, python=sys.executable):
    """The peak memory of decode_to_array per record above the stream, in a fresh process."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "bulk.bin")
        with open(path, "wb") as f:
            f.write(header + body)
        out = subprocess.run([python, "-P", "-c", PEAK_PROBE, path], check=True,
                             capture_output=True, text=True)
    return float(out.stdout)


def report_bulk():
    header, body = bulk_stream()
    stream = header + body
    medians = interleaved_medians(bulk_roads(body), lambda: tiq.BufferStore(stream))
    print(f"\n{BULK:,} Mbp1Msg records, medians of interleaved rounds:")
    for name, seconds in medians.items():
        print(f"  {name:<26} {seconds * 1e3:8.1f} ms")
    array = medians["decode_to_array"]
    print(f"  decode_to_array / replay collection  {array / medians['replay collection']:5.2f}")
    print(f"  decode_to_array / numpy tolist       {array / medians['numpy tolist']:5.2f}")
    print(f"  decode_to_array peak above the stream {peak_bytes_per_record(header, body):5.0f} "
          "B/record")


def main():
    records, header, _ = stream_of(N)
    record_encoder = tiq.PyRecordEncoder()
    report("encode_records", best(lambda: record_encoder.encode_records(records)))
    body = record_encoder.get_encoded_data()
    stream = header + body

    def replay_all():
        store = tiq.BufferStore(stream)
        while store.replay() is not None:
            pass

    report("replay", best(replay_all))
    report("decode_to_array", best(lambda: tiq.BufferStore(stream).decode_to_array()))
    report("Mbp1Msg.__dict__()", best(lambda: [r.__dict__() for r in records]))
    small = N // 10
    head = header + body[:small * 96]
    report("decode_to_df(True, True)",
           best(lambda: tiq.BufferStore(head).decode_to_df(True, True), rounds=3), small)
    report_replay_per_record(stream)
    report_bulk()


if __name__ == "__main__":
    main()
