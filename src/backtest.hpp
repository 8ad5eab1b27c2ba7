// The values of a backtest result: strategy parameters, summary statistics, equity-curve points,
// trades, signals with their instructions, the header and the whole result. Plain values of
// typed fields in declaration order; every nested value and list element is owned by value.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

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
static_assert(offsetof(StaticStats, reserved) == 12 && offsetof(StaticStats, avg_profit) == 16 &&
              offsetof(StaticStats, max_drawdown_percentage_period) == 152 &&
              offsetof(StaticStats, sortino_ratio) == 176);
static_assert(std::has_unique_object_representations_v<StaticStats>);

/// One point of an equity curve; its in-memory image is its 40-byte entry in the stream.
struct TimeseriesStats {
    int64_t timestamp = 0;
    int64_t equity_value = 0;
    int64_t percent_drawdown = 0;
    int64_t cumulative_return = 0;
    int64_t period_return = 0;
};
static_assert(sizeof(TimeseriesStats) == 40);
static_assert(std::has_unique_object_representations_v<TimeseriesStats>);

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

/// One signal at one moment with the instructions it gave.
struct Signals {
    int64_t timestamp = 0;
    std::vector<SignalInstructions> trade_instructions;
};

/// The header of a backtest result.
struct BacktestMetaData {
    uint16_t backtest_id = 0;
    std::string backtest_name;
    Parameters parameters;
    StaticStats static_stats;
};

/// The complete result of one backtest.
struct BacktestData {
    BacktestMetaData metadata;
    std::vector<TimeseriesStats> period_timeseries_stats;
    std::vector<TimeseriesStats> daily_timeseries_stats;
    std::vector<Trades> trades;
    std::vector<Signals> signals;
};

}  // namespace tiq
