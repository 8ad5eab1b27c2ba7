// The backtest result classes, each derived from its value's field table.
#include "src/python/backtest.hpp"

#include "src/python/result_family.hpp"

namespace tiq::py {

TIQ_PY_NESTED_DICT_FROM_TABLE(Parameters);

ClassDef& PyClass<Parameters>::class_def() {
    static ClassDef def = result_class<Parameters>();
    return def;
}

TIQ_PY_NESTED_DICT_FROM_TABLE(StaticStats);

ClassDef& PyClass<StaticStats>::class_def() {
    static ClassDef def = result_class<StaticStats>();
    return def;
}

TIQ_PY_NESTED_DICT_FROM_TABLE(TimeseriesStats);

ClassDef& PyClass<TimeseriesStats>::class_def() {
    static ClassDef def = result_class<TimeseriesStats>();
    return def;
}

TIQ_PY_NESTED_DICT_FROM_TABLE(Trades);

ClassDef& PyClass<Trades>::class_def() {
    static ClassDef def = result_class<Trades>();
    return def;
}

TIQ_PY_NESTED_DICT_FROM_TABLE(SignalInstructions);

ClassDef& PyClass<SignalInstructions>::class_def() {
    static ClassDef def = result_class<SignalInstructions>();
    return def;
}

TIQ_PY_NESTED_DICT_FROM_TABLE(Signals);

ClassDef& PyClass<Signals>::class_def() {
    static ClassDef def = result_class<Signals>();
    return def;
}

TIQ_PY_NESTED_DICT_FROM_TABLE(BacktestMetaData);

// Its dictionary method is named __dict__ and takes the place of the instance-dictionary
// attribute; attached attributes still work.
ClassDef& PyClass<BacktestMetaData>::class_def() {
    static ClassDef def = result_class<BacktestMetaData, "__dict__($self)">();
    return def;
}

TIQ_PY_NESTED_DICT_FROM_TABLE(BacktestData);

ClassDef& PyClass<BacktestData>::class_def() {
    static ClassDef def = result_class<BacktestData>();
    return def;
}

}  // namespace tiq::py
