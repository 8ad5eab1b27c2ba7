// The backtest result classes, each declared as the table of its fields; the dictionary forms
// follow the tables except where a class shows its keys in another order.
#include "src/python/backtest.hpp"

namespace tiq::py {

namespace {

const std::vector<FieldDef<Parameters>> kParametersFields = {
    field<&Parameters::strategy_name>("strategy_name"),
    field<&Parameters::capital>("capital"),
    field<&Parameters::schema>("schema"),
    field<&Parameters::data_type>("data_type"),
    field<&Parameters::start>("start"),
    field<&Parameters::end>("end"),
    field<&Parameters::tickers>("tickers"),
};
DictForm<Parameters> kParametersDict(kParametersFields);

const std::vector<FieldDef<StaticStats>> kStaticStatsFields = {
    field<&StaticStats::total_trades>("total_trades"),
    field<&StaticStats::total_winning_trades>("total_winning_trades"),
    field<&StaticStats::total_losing_trades>("total_losing_trades"),
    field<&StaticStats::avg_profit>("avg_profit"),
    field<&StaticStats::avg_profit_percent>("avg_profit_percent"),
    field<&StaticStats::avg_gain>("avg_gain"),
    field<&StaticStats::avg_gain_percent>("avg_gain_percent"),
    field<&StaticStats::avg_loss>("avg_loss"),
    field<&StaticStats::avg_loss_percent>("avg_loss_percent"),
    field<&StaticStats::profitability_ratio>("profitability_ratio"),
    field<&StaticStats::profit_factor>("profit_factor"),
    field<&StaticStats::profit_and_loss_ratio>("profit_and_loss_ratio"),
    field<&StaticStats::total_fees>("total_fees"),
    field<&StaticStats::net_profit>("net_profit"),
    field<&StaticStats::beginning_equity>("beginning_equity"),
    field<&StaticStats::ending_equity>("ending_equity"),
    field<&StaticStats::total_return>("total_return"),
    field<&StaticStats::annualized_return>("annualized_return"),
    field<&StaticStats::daily_standard_deviation_percentage>("daily_standard_deviation_percentage"),
    field<&StaticStats::annual_standard_deviation_percentage>(
        "annual_standard_deviation_percentage"),
    field<&StaticStats::max_drawdown_percentage_period>("max_drawdown_percentage_period"),
    field<&StaticStats::max_drawdown_percentage_daily>("max_drawdown_percentage_daily"),
    field<&StaticStats::sharpe_ratio>("sharpe_ratio"),
    field<&StaticStats::sortino_ratio>("sortino_ratio"),
};
// The daily drawdown stands before the period one.
DictForm<StaticStats> kStaticStatsDict(in_key_order(kStaticStatsFields,
                                                    {"total_trades",
                                                     "total_winning_trades",
                                                     "total_losing_trades",
                                                     "avg_profit",
                                                     "avg_profit_percent",
                                                     "avg_gain",
                                                     "avg_gain_percent",
                                                     "avg_loss",
                                                     "avg_loss_percent",
                                                     "profitability_ratio",
                                                     "profit_factor",
                                                     "profit_and_loss_ratio",
                                                     "total_fees",
                                                     "net_profit",
                                                     "beginning_equity",
                                                     "ending_equity",
                                                     "total_return",
                                                     "annualized_return",
                                                     "daily_standard_deviation_percentage",
                                                     "annual_standard_deviation_percentage",
                                                     "max_drawdown_percentage_daily",
                                                     "max_drawdown_percentage_period",
                                                     "sharpe_ratio",
                                                     "sortino_ratio"}));

const std::vector<FieldDef<TimeseriesStats>> kTimeseriesFields = {
    field<&TimeseriesStats::timestamp>("timestamp"),
    field<&TimeseriesStats::equity_value>("equity_value"),
    field<&TimeseriesStats::percent_drawdown>("percent_drawdown"),
    field<&TimeseriesStats::cumulative_return>("cumulative_return"),
    field<&TimeseriesStats::period_return>("period_return"),
};
// The period return stands before the cumulative one.
DictForm<TimeseriesStats> kTimeseriesDict(
    in_key_order(kTimeseriesFields, {"timestamp", "equity_value", "percent_drawdown",
                                     "period_return", "cumulative_return"}));

const std::vector<FieldDef<Trades>> kTradesFields = {
    field<&Trades::trade_id>("trade_id"),       field<&Trades::leg_id>("leg_id"),
    field<&Trades::timestamp>("timestamp"),     field<&Trades::ticker>("ticker"),
    field<&Trades::quantity>("quantity"),       field<&Trades::avg_price>("avg_price"),
    field<&Trades::trade_value>("trade_value"), field<&Trades::trade_cost>("trade_cost"),
    field<&Trades::action>("action"),           field<&Trades::fees>("fees"),
};
DictForm<Trades> kTradesDict(kTradesFields);

const std::vector<FieldDef<SignalInstructions>> kInstructionFields = {
    field<&SignalInstructions::ticker>("ticker"),
    field<&SignalInstructions::order_type>("order_type"),
    field<&SignalInstructions::action>("action"),
    field<&SignalInstructions::trade_id>("trade_id"),
    field<&SignalInstructions::leg_id>("leg_id"),
    field<&SignalInstructions::weight>("weight"),
    field<&SignalInstructions::quantity>("quantity"),
    field<&SignalInstructions::limit_price>("limit_price"),
    field<&SignalInstructions::aux_price>("aux_price"),
};
DictForm<SignalInstructions> kInstructionDict(kInstructionFields);

const std::vector<FieldDef<Signals>> kSignalsFields = {
    field<&Signals::timestamp>("timestamp"),
    field<&Signals::trade_instructions>("trade_instructions"),
};
DictForm<Signals> kSignalsDict(kSignalsFields);

const std::vector<FieldDef<BacktestMetaData>> kMetaDataFields = {
    field<&BacktestMetaData::backtest_id>("backtest_id"),
    field<&BacktestMetaData::backtest_name>("backtest_name"),
    field<&BacktestMetaData::parameters>("parameters"),
    field<&BacktestMetaData::static_stats>("static_stats"),
};
DictForm<BacktestMetaData> kMetaDataDict(kMetaDataFields);

const std::vector<FieldDef<BacktestData>> kBacktestFields = {
    field<&BacktestData::metadata>("metadata"),
    field<&BacktestData::period_timeseries_stats>("period_timeseries_stats"),
    field<&BacktestData::daily_timeseries_stats>("daily_timeseries_stats"),
    field<&BacktestData::trades>("trades"),
    field<&BacktestData::signals>("signals"),
};
DictForm<BacktestData> kBacktestDict(kBacktestFields);

}  // namespace

PyObject* NestedDict<Parameters>::of(const Parameters& v) { return kParametersDict.make(v); }
PyObject* NestedDict<StaticStats>::of(const StaticStats& v) { return kStaticStatsDict.make(v); }
PyObject* NestedDict<TimeseriesStats>::of(const TimeseriesStats& v) {
    return kTimeseriesDict.make(v);
}
PyObject* NestedDict<Trades>::of(const Trades& v) { return kTradesDict.make(v); }
PyObject* NestedDict<SignalInstructions>::of(const SignalInstructions& v) {
    return kInstructionDict.make(v);
}
PyObject* NestedDict<Signals>::of(const Signals& v) { return kSignalsDict.make(v); }
PyObject* NestedDict<BacktestMetaData>::of(const BacktestMetaData& v) {
    return kMetaDataDict.make(v);
}
PyObject* NestedDict<BacktestData>::of(const BacktestData& v) { return kBacktestDict.make(v); }

ClassDef& PyClass<Parameters>::class_def() {
    static ClassDef def = result_class<Parameters, kParametersFields>("Parameters");
    return def;
}

ClassDef& PyClass<StaticStats>::class_def() {
    static ClassDef def = result_class<StaticStats, kStaticStatsFields>("StaticStats");
    return def;
}

ClassDef& PyClass<TimeseriesStats>::class_def() {
    static ClassDef def = result_class<TimeseriesStats, kTimeseriesFields>("TimeseriesStats");
    return def;
}

ClassDef& PyClass<Trades>::class_def() {
    static ClassDef def = result_class<Trades, kTradesFields>("Trades");
    return def;
}

ClassDef& PyClass<SignalInstructions>::class_def() {
    static ClassDef def =
        result_class<SignalInstructions, kInstructionFields>("SignalInstructions");
    return def;
}

ClassDef& PyClass<Signals>::class_def() {
    static ClassDef def = result_class<Signals, kSignalsFields>("Signals");
    return def;
}

// Its dictionary method is named __dict__ and takes the place of the instance-dictionary
// attribute; attached attributes still work.
ClassDef& PyClass<BacktestMetaData>::class_def() {
    static ClassDef def =
        result_class<BacktestMetaData, kMetaDataFields, "__dict__($self)">("BacktestMetaData");
    return def;
}

ClassDef& PyClass<BacktestData>::class_def() {
    static ClassDef def = result_class<BacktestData, kBacktestFields>("BacktestData");
    return def;
}

}  // namespace tiq::py
