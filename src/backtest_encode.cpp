// Writing the backtest stream: every append makes room at the end of the buffer and copies its
// bytes there, texts and the fixed blocks as single runs.
#include "backtest_encode.hpp"

#include <optional>
#include <span>
#include <type_traits>
#include <utility>

#include "fault.hpp"

namespace tiq {

namespace {

using Buffer = ByteBuffer;

void put_count(Buffer& out, size_t n) { put_le(out, static_cast<uint32_t>(n)); }

void put_text(Buffer& out, const std::string& s) {
    put_le(out, static_cast<uint16_t>(s.size()));
    put_bytes(out, s);
}

/// A value whose in-memory image is its form in the stream, as one run.
template <class T>
void put_image(Buffer& out, const T* values, size_t count) {
    static_assert(std::has_unique_object_representations_v<T>);
    put_bytes(out, std::as_bytes(std::span(values, count)));
}

// ---- the limits of the prefixes, checked before anything is written ----

/// Names the field of a failure; called only when one is found.
template <class Name>
std::optional<StreamLimitError> check_text(const std::string& s, size_t& total, Name&& name) {
    if (s.size() > kMaxStreamText) return StreamLimitError{name(), s.size(), false};
    total += s.size();
    return std::nullopt;
}

template <class E, class Name>
std::optional<StreamLimitError> check_list(const std::vector<E>& v, Name&& name) {
    if (v.size() > kMaxStreamList) return StreamLimitError{name(), v.size(), true};
    return std::nullopt;
}

std::string indexed(const char* list, size_t i) {
    std::string name(list);
    name += '[';
    name += std::to_string(i);
    name += ']';
    return name;
}

std::optional<StreamLimitError> check_header(const BacktestMetaData& m, size_t& total) {
    const Parameters& p = m.parameters;
    if (auto e = check_text(m.backtest_name, total, [] { return "backtest_name"; })) return e;
    if (auto e = check_text(p.strategy_name, total, [] { return "strategy_name"; })) return e;
    if (auto e = check_text(p.schema, total, [] { return "schema"; })) return e;
    if (auto e = check_text(p.data_type, total, [] { return "data_type"; })) return e;
    if (auto e = check_list(p.tickers, [] { return "tickers"; })) return e;
    for (size_t i = 0; i < p.tickers.size(); ++i) {
        total += 2;
        if (auto e = check_text(p.tickers[i], total, [&] { return indexed("tickers", i); }))
            return e;
    }
    return std::nullopt;
}

std::optional<StreamLimitError> check_trades(const std::vector<Trades>& trades, size_t& total) {
    if (auto e = check_list(trades, [] { return "trades"; })) return e;
    for (size_t i = 0; i < trades.size(); ++i) {
        const Trades& t = trades[i];
        auto name = [&](const char* field) { return indexed("trades", i) + "." + field; };
        total += 60;
        if (auto e = check_text(t.ticker, total, [&] { return name("ticker"); })) return e;
        if (auto e = check_text(t.action, total, [&] { return name("action"); })) return e;
    }
    return std::nullopt;
}

std::optional<StreamLimitError> check_instruction(const SignalInstructions& s, size_t& total,
                                                  size_t signal, size_t i) {
    auto name = [&](const char* field) {
        return indexed("signals", signal) + "." + indexed("trade_instructions", i) + "." + field;
    };
    total += 30;
    if (auto e = check_text(s.ticker, total, [&] { return name("ticker"); })) return e;
    if (auto e = check_text(s.order_type, total, [&] { return name("order_type"); })) return e;
    if (auto e = check_text(s.action, total, [&] { return name("action"); })) return e;
    if (auto e = check_text(s.limit_price, total, [&] { return name("limit_price"); })) return e;
    if (auto e = check_text(s.aux_price, total, [&] { return name("aux_price"); })) return e;
    return std::nullopt;
}

std::optional<StreamLimitError> check_signals(const std::vector<Signals>& signals, size_t& total) {
    if (auto e = check_list(signals, [] { return "signals"; })) return e;
    for (size_t i = 0; i < signals.size(); ++i) {
        const auto& instructions = signals[i].trade_instructions;
        total += 12;
        auto name = [&] { return indexed("signals", i) + ".trade_instructions"; };
        if (auto e = check_list(instructions, name)) return e;
        for (size_t j = 0; j < instructions.size(); ++j) {
            if (auto e = check_instruction(instructions[j], total, i, j)) return e;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string StreamLimitError::message() const {
    if (is_list) {
        return field + " has " + std::to_string(size) +
               " elements; the backtest stream holds at most " + std::to_string(kMaxStreamList);
    }
    return field + " is " + std::to_string(size) +
           " bytes long; the backtest stream holds at most " + std::to_string(kMaxStreamText);
}

void encode(const Parameters& v, Buffer& out) {
    put_text(out, v.strategy_name);
    put_le(out, v.capital);
    put_text(out, v.schema);
    put_text(out, v.data_type);
    put_le(out, v.start);
    put_le(out, v.end);
    put_count(out, v.tickers.size());
    for (const std::string& ticker : v.tickers) put_text(out, ticker);
}

void encode(const Trades& v, Buffer& out) {
    put_le(out, v.trade_id);
    put_le(out, v.leg_id);
    put_le(out, v.timestamp);
    put_text(out, v.ticker);
    put_le(out, v.quantity);
    put_le(out, v.avg_price);
    put_le(out, v.trade_value);
    put_le(out, v.trade_cost);
    put_text(out, v.action);
    put_le(out, v.fees);
}

void encode(const SignalInstructions& v, Buffer& out) {
    put_text(out, v.ticker);
    put_text(out, v.order_type);
    put_text(out, v.action);
    put_le(out, v.trade_id);
    put_le(out, v.leg_id);
    put_le(out, v.weight);
    put_le(out, v.quantity);
    put_text(out, v.limit_price);
    put_text(out, v.aux_price);
}

void encode(const BacktestMetaData& v, Buffer& out) {
    put_le(out, v.backtest_id);
    put_text(out, v.backtest_name);
    encode(v.parameters, out);
    put_image(out, &v.static_stats, 1);  // its reserved bytes are zero
}

void BacktestEncoder::encode(const BacktestData& backtest) {
    tiq::encode(backtest.metadata, out_);
    encode_timeseries(backtest.period_timeseries_stats);
    encode_timeseries(backtest.daily_timeseries_stats);
    encode_trades(backtest.trades);
    encode_signals(backtest.signals);
}

void BacktestEncoder::encode_timeseries(const std::vector<TimeseriesStats>& entries) {
    put_count(out_, entries.size());
    put_image(out_, entries.data(), entries.size());
}

void BacktestEncoder::encode_trades(const std::vector<Trades>& trades) {
    put_count(out_, trades.size());
    for (const Trades& t : trades) tiq::encode(t, out_);
}

void BacktestEncoder::encode_signals(const std::vector<Signals>& signals) {
    put_count(out_, signals.size());
    for (const Signals& s : signals) {
        put_le(out_, s.timestamp);
        put_count(out_, s.trade_instructions.size());
        for (const SignalInstructions& i : s.trade_instructions) tiq::encode(i, out_);
    }
}

Result<size_t, StreamLimitError> check_backtest_stream(const BacktestData& backtest) {
    size_t total = kEmptyBacktestStreamSize;
    if (auto e = check_header(backtest.metadata, total)) return std::move(*e);
    auto check_series = [&](const std::vector<TimeseriesStats>& entries, const char* name) {
        auto e = check_list(entries, [&] { return name; });
        total += entries.size() * sizeof(TimeseriesStats);
        return e;
    };
    if (auto e = check_series(backtest.period_timeseries_stats, "period_timeseries_stats"))
        return std::move(*e);
    if (auto e = check_series(backtest.daily_timeseries_stats, "daily_timeseries_stats"))
        return std::move(*e);
    if (auto e = check_trades(backtest.trades, total)) return std::move(*e);
    if (auto e = check_signals(backtest.signals, total)) return std::move(*e);
    return total;
}

Result<Ok, StreamLimitError> encode_backtest(const BacktestData& backtest, Buffer& buffer) {
    auto size = check_backtest_stream(backtest);
    if (!size) return std::move(size).error();
    buffer.clear();  // keeps its storage, which grows to the largest stream written
    buffer.reserve(size.value());
    BacktestEncoder(buffer).encode(backtest);
    TIQ_CHECK(buffer.size() == size.value(),
              "backtest stream length differs from its computed size");
    return Ok{};
}

}  // namespace tiq
