// The values of a live-trading result: the account's figures at the start and end of the run,
// and the whole result with its optional id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backtest.hpp"

namespace tiq {

/// The account's figures at the start and at the end of a live run, the same ten quantities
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

/// The result of one live-trading run; only `live_id` can be absent.
struct LiveData {
    std::optional<uint16_t> live_id;
    Parameters parameters;
    std::vector<Trades> trades;
    std::vector<Signals> signals;
    AccountSummary account;
};

}  // namespace tiq
