// The values of a live-trading result: the account's figures when the run began and ended,
// and the whole result with its optional id; each with its field table, as the backtest values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backtest.hpp"
#include "field_table.hpp"

namespace tiq {

/// The account's figures when a live run began and when it ended, the same ten quantities
/// twice; `currency` is free text.
struct AccountSummary {
    std::string currency;
    int64_t start_timestamp = 0;
    int64_t start_buying_power = 0;
    int64_t start_excess_liquidity = 0;
    int64_t start_full_available_funds = 0;
    int64_t start_full_init_margin_req = 0;
    int64_t start_full_maint_margin_req = 0;
    int64_t start_futures_pnl = 0;
    int64_t start_net_liquidation = 0;
    int64_t start_total_cash_balance = 0;
    int64_t start_unrealized_pnl = 0;
    int64_t end_timestamp = 0;
    int64_t end_buying_power = 0;
    int64_t end_excess_liquidity = 0;
    int64_t end_full_available_funds = 0;
    int64_t end_full_init_margin_req = 0;
    int64_t end_full_maint_margin_req = 0;
    int64_t end_futures_pnl = 0;
    int64_t end_net_liquidation = 0;
    int64_t end_total_cash_balance = 0;
    int64_t end_unrealized_pnl = 0;
};

template <>
struct FieldTable<AccountSummary> {
    static constexpr const char* name = "AccountSummary";
    static constexpr std::tuple rows{
        row("currency", &AccountSummary::currency),
        row("start_timestamp", &AccountSummary::start_timestamp),
        row("start_buying_power", &AccountSummary::start_buying_power),
        row("start_excess_liquidity", &AccountSummary::start_excess_liquidity),
        row("start_full_available_funds", &AccountSummary::start_full_available_funds),
        row("start_full_init_margin_req", &AccountSummary::start_full_init_margin_req),
        row("start_full_maint_margin_req", &AccountSummary::start_full_maint_margin_req),
        row("start_futures_pnl", &AccountSummary::start_futures_pnl),
        row("start_net_liquidation", &AccountSummary::start_net_liquidation),
        row("start_total_cash_balance", &AccountSummary::start_total_cash_balance),
        row("start_unrealized_pnl", &AccountSummary::start_unrealized_pnl),
        row("end_timestamp", &AccountSummary::end_timestamp),
        row("end_buying_power", &AccountSummary::end_buying_power),
        row("end_excess_liquidity", &AccountSummary::end_excess_liquidity),
        row("end_full_available_funds", &AccountSummary::end_full_available_funds),
        row("end_full_init_margin_req", &AccountSummary::end_full_init_margin_req),
        row("end_full_maint_margin_req", &AccountSummary::end_full_maint_margin_req),
        row("end_futures_pnl", &AccountSummary::end_futures_pnl),
        row("end_net_liquidation", &AccountSummary::end_net_liquidation),
        row("end_total_cash_balance", &AccountSummary::end_total_cash_balance),
        row("end_unrealized_pnl", &AccountSummary::end_unrealized_pnl),
    };
};

/// The result of one live-trading run; only `live_id` can be absent.
struct LiveData {
    std::optional<uint16_t> live_id;
    Parameters parameters;
    std::vector<Trades> trades;
    std::vector<Signals> signals;
    AccountSummary account;
};

template <>
struct FieldTable<LiveData> {
    static constexpr const char* name = "LiveData";
    // One row a line, as in the other tables (rows this short would be packed two a line).
    // clang-format off
    static constexpr std::tuple rows{
        row("live_id", &LiveData::live_id),
        row("parameters", &LiveData::parameters),
        row("trades", &LiveData::trades),
        row("signals", &LiveData::signals),
        row("account", &LiveData::account),
    };
    // clang-format on
    /// The account stands before the trades and signals.
    static constexpr Moved key_order{"account", "trades"};
};

}  // namespace tiq
