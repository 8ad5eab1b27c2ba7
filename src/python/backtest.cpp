// The backtest result classes, each derived from its value's field table.
#include "src/python/backtest.hpp"

#include "src/python/result_class.hpp"

namespace tiq::py {

ClassDef& PyClass<Parameters>::class_def() {
    static ClassDef def = result_class<Parameters>();
    return def;
}

ClassDef& PyClass<StaticStats>::class_def() {
    static ClassDef def = result_class<StaticStats>();
    return def;
}

ClassDef& PyClass<TimeseriesStats>::class_def() {
    static ClassDef def = result_class<TimeseriesStats>();
    return def;
}

ClassDef& PyClass<Trades>::class_def() {
    static ClassDef def = result_class<Trades>();
    return def;
}

ClassDef& PyClass<SignalInstructions>::class_def() {
    static ClassDef def = result_class<SignalInstructions>();
    return def;
}

ClassDef& PyClass<Signals>::class_def() {
    static ClassDef def = result_class<Signals>();
    return def;
}

// Its dictionary method is named __dict__ and takes the place of the instance-dictionary
// attribute; attached attributes still work.
ClassDef& PyClass<BacktestMetaData>::class_def() {
    static ClassDef def = result_class<BacktestMetaData, "__dict__($self)">();
    return def;
}

ClassDef& PyClass<BacktestData>::class_def() {
    static ClassDef def = result_class<BacktestData>();
    return def;
}

}  // namespace tiq::py
