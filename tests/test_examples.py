"""The examples as their readers run them: many stream files read as one Dask DataFrame by
Dask's worker processes."""

from pathlib import Path

import dask
import pandas as pd
import pytest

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


def test_the_many_files_example_runs(many_files, capsys):
    many_files.main()
    lines = capsys.readouterr().out.splitlines()
    assert lines[0] == "5 files, 5 partitions"
    # Five days of four trades per symbol, each day's a point up on the day before.
    assert [line.split() for line in lines[-2:]] == [["ESZ5", "20", "6802.75"],
                                                     ["NQZ5", "20", "25403.00"]]
