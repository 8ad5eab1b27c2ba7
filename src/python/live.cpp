// LiveData and AccountSummary. Every LiveData argument is optional, None counting as not
// given: the given ones are converted first, then the required parts are tested in order.
#include "src/python/live.hpp"

namespace tiq::py {

namespace {

const std::vector<FieldDef<AccountSummary>> kAccountFields = {
    field<&AccountSummary::currency>("currency"),
    field<&AccountSummary::start_timestamp>("start_timestamp"),
    field<&AccountSummary::start_buying_power>("start_buying_power"),
    field<&AccountSummary::start_excess_liquidity>("start_excess_liquidity"),
    field<&AccountSummary::start_full_available_funds>("start_full_available_funds"),
    field<&AccountSummary::start_full_init_margin_req>("start_full_init_margin_req"),
    field<&AccountSummary::start_full_maint_margin_req>("start_full_maint_margin_req"),
    field<&AccountSummary::start_futures_pnl>("start_futures_pnl"),
    field<&AccountSummary::start_net_liquidation>("start_net_liquidation"),
    field<&AccountSummary::start_total_cash_balance>("start_total_cash_balance"),
    field<&AccountSummary::start_unrealized_pnl>("start_unrealized_pnl"),
    field<&AccountSummary::end_timestamp>("end_timestamp"),
    field<&AccountSummary::end_buying_power>("end_buying_power"),
    field<&AccountSummary::end_excess_liquidity>("end_excess_liquidity"),
    field<&AccountSummary::end_full_available_funds>("end_full_available_funds"),
    field<&AccountSummary::end_full_init_margin_req>("end_full_init_margin_req"),
    field<&AccountSummary::end_full_maint_margin_req>("end_full_maint_margin_req"),
    field<&AccountSummary::end_futures_pnl>("end_futures_pnl"),
    field<&AccountSummary::end_net_liquidation>("end_net_liquidation"),
    field<&AccountSummary::end_total_cash_balance>("end_total_cash_balance"),
    field<&AccountSummary::end_unrealized_pnl>("end_unrealized_pnl"),
};
DictForm<AccountSummary> kAccountDict(kAccountFields);

const std::vector<FieldDef<LiveData>> kLiveFields = {
    field<&LiveData::live_id>("live_id"),  // None reads and writes as absent
    field<&LiveData::parameters>("parameters"), field<&LiveData::trades>("trades"),
    field<&LiveData::signals>("signals"),       field<&LiveData::account>("account"),
};
// The account stands before the trades and signals.
DictForm<LiveData> kLiveDict(in_key_order(kLiveFields, {"live_id", "parameters", "account",
                                                        "trades", "signals"}));

/// Raises TypeError for a required part that was not given; returns nullopt.
std::optional<LiveData> missing(const char* message) {
    PyErr_SetString(PyExc_TypeError, message);
    return std::nullopt;
}

std::optional<LiveData> make_live_data(std::optional<uint16_t> live_id,
                                       std::optional<Parameters> parameters,
                                       std::optional<std::vector<Trades>> trades,
                                       std::optional<std::vector<Signals>> signals,
                                       std::optional<AccountSummary> account) {
    if (!parameters) return missing("'parameters' are required");
    if (!trades) return missing("'trades' are required");
    if (!signals) return missing("'signals' are required");
    if (!account) return missing("'account' is required");
    return LiveData{live_id, std::move(*parameters), std::move(*trades), std::move(*signals),
                    std::move(*account)};
}

}  // namespace

PyObject* NestedDict<AccountSummary>::of(const AccountSummary& v) { return kAccountDict.make(v); }
PyObject* NestedDict<LiveData>::of(const LiveData& v) { return kLiveDict.make(v); }

ClassDef& PyClass<AccountSummary>::class_def() {
    static ClassDef def = result_class<AccountSummary, kAccountFields>("AccountSummary");
    return def;
}

ClassDef& PyClass<LiveData>::class_def() {
    static ClassDef def = result_class<LiveData, kLiveFields>(
        "LiveData", constructor<"(live_id=None, parameters=None, trades=None, signals=None, "
                                "account=None)",
                                make_live_data>());
    return def;
}

}  // namespace tiq::py
