// PyBacktestEncoder.encode_backtest takes exclusive access, copies its argument, checks it
// against the limits of the stream's length prefixes, then empties the buffer and writes into
// it; a refused argument leaves the buffer as it was.
#include "src/python/backtest_encode.hpp"

#include "src/backtest_encode.hpp"
#include "src/python/backtest.hpp"
#include "src/python/support/define.hpp"
#include "src/python/support/errors.hpp"

namespace tiq::py {

namespace {

PyBacktestEncoder make_encoder() { return {}; }

PyObject* encode_backtest(PyBacktestEncoder& self, PyObject* arg) {
    BacktestData backtest;
    if (!convert_arg(arg, backtest, "backtest")) return nullptr;
    auto written = tiq::encode_backtest(backtest, self.buffer);
    if (!written) {
        raise_text(PyExc_ValueError, written.error().message());
        return nullptr;
    }
    return to_py(BytesView{self.buffer});
}

}  // namespace

ClassDef& PyClass<PyBacktestEncoder>::class_def() {
    static ClassDef def = ClassDef::of<PyBacktestEncoder>({
        .name = "PyBacktestEncoder",
        .doc = "Python-facing wrapper for BacktestRecordEncoder",
        .ctor = constructor<"()", make_encoder>(),
        .methods = {method<"encode_backtest($self, backtest)", encode_backtest,
                           "Encodes multiple records">()},
    });
    return def;
}

}  // namespace tiq::py
