"""The examples as their readers run them: many stream files read as one Dask DataFrame by
Dask's worker processes."""

from pathlib import Path

import dask
import pandas as pd
import pytest

import tiq

EXAMPLES = Path(__file__).resolve().parents[1] / "examples"


@pytest.fixture
def many_files(monkeypatch):
    # Dask's worker processes import the example's functions by name, on the path given here.
    monkeypatch.syspath_prepend(str(EXAMPLES))
    import many_files

    return many_files


def test_many_files_give_each_record_once_in_its_files_order_on_worker_processes(many_files,
                                                                                tmp_path):
    days, records = 4, 6
    paths = many_files.write_files(tmp_path, days=days, records=records)
    frame = many_files.read_files(paths)
    assert frame.npartitions == days
    partitions = dask.compute(*frame.to_delayed(), scheduler="processes")
    for day, partition in enumerate(partitions):
        assert partition["sequence"].tolist() == [day * 1000 + i for i in range(records)]
        assert partition["symbol"].tolist() == ["ESZ5", "NQZ5"] * (records // 2)
        assert list(partition.columns) == list(many_files.COLUMNS)
    summary = many_files.price_summary(frame).compute(scheduler="processes")
    expected = pd.concat(partitions).groupby("symbol")["price"].agg(["count", "mean"])
    assert summary.index.tolist() == ["ESZ5", "NQZ5"]
    assert summary["count"].tolist() == [days * records // 2] * 2
    assert summary["mean"].tolist() == pytest.approx(expected["mean"].tolist())


@pytest.mark.parametrize("records", [2, 0], ids=["no-id-in-the-map", "no-records"])
def test_a_file_whose_table_lacks_columns_gives_a_partition_like_the_others(many_files, tmp_path,
                                                                           records):
    # decode_to_df leaves out the symbol column when the map holds none of the records' ids, and
    # gives no columns at all for no records; Dask needs every partition in META's columns.
    metadata = tiq.PyMetadataEncoder()
    metadata.encode_metadata(tiq.Metadata(tiq.Schema.MBP1, tiq.Dataset.FUTURES, 0, 1,
                                          tiq.SymbolMap({9: "X"})))
    trades = tiq.PyRecordEncoder()
    trades.encode_records([many_files.trade(1, i, i, 1.5) for i in range(records)])
    path = tmp_path / "unmapped.bin"
    stream = metadata.get_encoded_data() + trades.get_encoded_data()
    tiq.BufferStore(stream).write_to_file(str(path))
    partition = many_files.read_file(str(path))
    assert partition.dtypes.to_dict() == many_files.META.dtypes.to_dict()
    assert partition["sequence"].tolist() == list(range(records))
    assert partition["symbol"].isna().all()


def test_the_many_files_example_runs(many_files, capsys):
    many_files.main()
    lines = capsys.readouterr().out.splitlines()
    assert lines[0] == "5 files, 5 partitions"
    # Five days of four trades per symbol, each day's a point up on the day before.
    assert [line.split() for line in lines[-2:]] == [["ESZ5", "20", "6802.75"],
                                                     ["NQZ5", "20", "25403.00"]]
