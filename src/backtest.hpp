// The values of a backtest result: strategy parameters, summary statistics, equity-curve points,
// trades, signals with their instructions, the header and the whole result. Plain values of
// typed fields in declaration order; every nested value and list element is owned by value.
// Each names its fields once, in its field table beside it; the Python classes and the backtest
// stream are derived from the tables.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "field_table.hpp"
#include "image.hpp"
#include "type_list.hpp"

namespace tiq {

static_assert(std::endian::native == std::endian::little,
              "the fixed blocks of the backtest stream are the values' in-memory images");

/// The parameters of one strategy run. Texts are free (schema and data type are never matched
/// against an enumeration); no relation between the fields is enforced.
struct Parameters {
    std::string strategy_name;
    int64_t capital = 0;
    std::string schema;
    std::string data_type;
    int64_t start = 0;
    int64_t end = 0;
    std::vector<std::string> tickers;
};

template <>
struct FieldTable<Parameters> {
    static constexpr const char* name = "Parameters";
    static constexpr std::tuple rows{
        row("strategy_name", &Parameters::strategy_name),
        row("capital", &Parameters::capital),
        row("schema", &Parameters::schema),
        row("data_type", &Parameters::data_type),
        row("start", &Parameters::start),
        row("end", &Parameters::end),
        row("tickers", &Parameters::tickers),
    };
};

/// The summary statistics of a backtest. Its in-memory image, with the four reserved bytes
/// after the counts, is exactly its 184-byte block in the backtest stream.
struct StaticStats {
    int32_t total_trades = 0;
    int32_t total_winning_trades = 0;
    int32_t total_losing_trades = 0;
    uint8_t reserved[4]{};  ///< always zero
    int64_t avg_profit = 0;
    int64_t avg_profit_percent = 0;
    int64_t avg_gain = 0;
    int64_t avg_gain_percent = 0;
    int64_t avg_loss = 0;
    int64_t avg_loss_percent = 0;
    int64_t profitability_ratio = 0;
    int64_t profit_factor = 0;
    int64_t profit_and_loss_ratio = 0;
    int64_t total_fees = 0;
    int64_t net_profit = 0;
    int64_t beginning_equity = 0;
    int64_t ending_equity = 0;
    int64_t total_return = 0;
    int64_t annualized_return = 0;
    int64_t daily_standard_deviation_percentage = 0;
    int64_t annual_standard_deviation_percentage = 0;
    int64_t max_drawdown_percentage_period = 0;
    int64_t max_drawdown_percentage_daily = 0;
    int64_t sharpe_ratio = 0;
    int64_t sortino_ratio = 0;
};
static_assert(sizeof(StaticStats) == 184);

template <>
struct FieldTable<StaticStats> {
    static constexpr const char* name = "StaticStats";
    static constexpr std::tuple rows{
        row("total_trades", &StaticStats::total_trades),
        row("total_winning_trades", &StaticStats::total_winning_trades),
        row("total_losing_trades", &StaticStats::total_losing_trades),
        row("avg_profit", &StaticStats::avg_profit),
        row("avg_profit_percent", &StaticStats::avg_profit_percent),
        row("avg_gain", &StaticStats::avg_gain),
        row("avg_gain_percent", &StaticStats::avg_gain_percent),
        row("avg_loss", &StaticStats::avg_loss),
        row("avg_loss_percent", &StaticStats::avg_loss_percent),
        row("profitability_ratio", &StaticStats::profitability_ratio),
        row("profit_factor", &StaticStats::profit_factor),
        row("profit_and_loss_ratio", &StaticStats::profit_and_loss_ratio),
        row("total_fees", &StaticStats::total_fees),
        row("net_profit", &StaticStats::net_profit),
        row("beginning_equity", &StaticStats::beginning_equity),
        row("ending_equity", &StaticStats::ending_equity),
        row("total_return", &StaticStats::total_return),
        row("annualized_return", &StaticStats::annualized_return),
        row("daily_standard_deviation_percentage",
            &StaticStats::daily_standard_deviation_percentage),
        row("annual_standard_deviation_percentage",
            &StaticStats::annual_standard_deviation_percentage),
        row("max_drawdown_percentage_period", &StaticStats::max_drawdown_percentage_period),
        row("max_drawdown_percentage_daily", &StaticStats::max_drawdown_percentage_daily),
        row("sharpe_ratio", &StaticStats::sharpe_ratio),
        row("sortino_ratio", &StaticStats::sortino_ratio),
    };
    static constexpr std::tuple reserved{&StaticStats::reserved};
    /// The daily drawdown stands before the period one.
    static constexpr Moved key_order{"max_drawdown_percentage_daily",
                                     "max_drawdown_percentage_period"};
};

/// One point of an equity curve; its in-memory image is its 40-byte entry in the stream.
struct TimeseriesStats {
    int64_t timestamp = 0;
    int64_t equity_value = 0;
    int64_t percent_drawdown = 0;
    int64_t cumulative_return = 0;
    int64_t period_return = 0;
};
static_assert(sizeof(TimeseriesStats) == 40);

template <>
struct FieldTable<TimeseriesStats> {
    static constexpr const char* name = "TimeseriesStats";
    static constexpr std::tuple rows{
        row("timestamp", &TimeseriesStats::timestamp),
        row("equity_value", &TimeseriesStats::equity_value),
        row("percent_drawdown", &TimeseriesStats::percent_drawdown),
        row("cumulative_return", &TimeseriesStats::cumulative_return),
        row("period_return", &TimeseriesStats::period_return),
    };
    /// The period return stands before the cumulative one.
    static constexpr Moved key_order{"period_return", "cumulative_return"};
};

/// The values that the backtest stream holds as their images, each in one run of bytes.
using FixedBlocks = TypeList<StaticStats, TimeseriesStats>;

/// One of FixedBlocks; asking whether T is one checks its image (ImageOfFields).
template <class T>
concept FixedBlock = kInList<T, FixedBlocks> && ImageOfFields<T>;

/// One executed trade.
struct Trades {
    int32_t trade_id = 0;
    int32_t leg_id = 0;
    int64_t timestamp = 0;
    std::string ticker;
    int64_t quantity = 0;
    int64_t avg_price = 0;
    int64_t trade_value = 0;
    int64_t trade_cost = 0;
    std::string action;
    int64_t fees = 0;
};

template <>
struct FieldTable<Trades> {
    static constexpr const char* name = "Trades";
    static constexpr std::tuple rows{
        row("trade_id", &Trades::trade_id),       row("leg_id", &Trades::leg_id),
        row("timestamp", &Trades::timestamp),     row("ticker", &Trades::ticker),
        row("quantity", &Trades::quantity),       row("avg_price", &Trades::avg_price),
        row("trade_value", &Trades::trade_value), row("trade_cost", &Trades::trade_cost),
        row("action", &Trades::action),           row("fees", &Trades::fees),
    };
};

/// One order instruction of a signal; its prices are texts that are never parsed.
struct SignalInstructions {
    std::string ticker;
    std::string order_type;
    std::string action;
    int32_t trade_id = 0;
    int32_t leg_id = 0;
    int64_t weight = 0;
    int32_t quantity = 0;  ///< 32 bits, unlike a trade's quantity
    std::string limit_price;
    std::string aux_price;
};

template <>
struct FieldTable<SignalInstructions> {
    static constexpr const char* name = "SignalInstructions";
    static constexpr std::tuple rows{
        row("ticker", &SignalInstructions::ticker),
        row("order_type", &SignalInstructions::order_type),
        row("action", &SignalInstructions::action),
        row("trade_id", &SignalInstructions::trade_id),
        row("leg_id", &SignalInstructions::leg_id),
        row("weight", &SignalInstructions::weight),
        row("quantity", &SignalInstructions::quantity),
        row("limit_price", &SignalInstructions::limit_price),
        row("aux_price", &SignalInstructions::aux_price),
    };
};

/// One signal at one moment with the instructions it gave.
struct Signals {
    int64_t timestamp = 0;
    std::vector<SignalInstructions> trade_instructions;
};

template <>
struct FieldTable<Signals> {
    static constexpr const char* name = "Signals";
    static constexpr std::tuple rows{
        row("timestamp", &Signals::timestamp),
        row("trade_instructions", &Signals::trade_instructions),
    };
};

/// The header of a backtest result.
struct BacktestMetaData {
    uint16_t backtest_id = 0;
    std::string backtest_name;
    Parameters parameters;
    StaticStats static_stats;
};

template <>
struct FieldTable<BacktestMetaData> {
    static constexpr const char* name = "BacktestMetaData";
    static constexpr std::tuple rows{
        row("backtest_id", &BacktestMetaData::backtest_id),
        row("backtest_name", &BacktestMetaData::backtest_name),
        row("parameters", &BacktestMetaData::parameters),
        row("static_stats", &BacktestMetaData::static_stats),
    };
};

/// The complete result of one backtest.
struct BacktestData {
    BacktestMetaData metadata;
    std::vector<TimeseriesStats> period_timeseries_stats;
    std::vector<TimeseriesStats> daily_timeseries_stats;
    std::vector<Trades> trades;
    std::vector<Signals> signals;
};

template <>
struct FieldTable<BacktestData> {
    static constexpr const char* name = "BacktestData";
    static constexpr std::tuple rows{
        row("metadata", &BacktestData::metadata),
        row("period_timeseries_stats", &BacktestData::period_timeseries_stats),
        row("daily_timeseries_stats", &BacktestData::daily_timeseries_stats),
        row("trades", &BacktestData::trades),
        row("signals", &BacktestData::signals),
    };
};

}  // namespace tiq
