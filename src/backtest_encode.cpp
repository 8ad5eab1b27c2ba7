// Writing the backtest stream from the values' field tables: what a field is written as follows
// from its type alone. Every append makes room behind the buffer's content and copies its bytes
// there, texts and the fixed blocks (a list of them too) as single runs.
#include "backtest_encode.hpp"

#include <concepts>
#include <cstddef>
#include <limits>
#include <span>
#include <type_traits>
#include <utility>

#include "fault.hpp"

namespace tiq {

namespace {

/// The prefixes: a text's byte count and a list's element count.
using TextPrefix = uint16_t;
using ListCount = uint32_t;

/// The largest text (in UTF-8 bytes) and list (in elements) that their prefixes can count.
constexpr uint64_t kMaxStreamText = std::numeric_limits<TextPrefix>::max();
constexpr uint64_t kMaxStreamList = std::numeric_limits<ListCount>::max();

/// The bytes a value of type V takes in the stream whatever its texts and lists hold: an
/// integer its width, a text its prefix, a list its count, a fixed block its image, any other
/// value the sum over the fields of its table.
template <class V>
consteval size_t stream_fixed_size() {
    if constexpr (std::integral<V>) {
        return sizeof(V);
    } else if constexpr (std::same_as<V, std::string>) {
        return sizeof(TextPrefix);
    } else if constexpr (IsList<V>::value) {
        return sizeof(ListCount);
    } else if constexpr (FixedBlock<V>) {
        return sizeof(V);
    } else {
        size_t n = 0;
        for_each_field<V>([&](auto i) {
            n += stream_fixed_size<typename decltype(kField<V, decltype(i)::value>)::Value>();
        });
        return n;
    }
}

/// The bytes of the smallest stream: every text and every list empty.
constexpr size_t kEmptyBacktestStreamSize = stream_fixed_size<BacktestData>();
static_assert(kEmptyBacktestStreamSize == 238);

/// Appends the form of `v`: an integer little-endian, a text after its byte count, a list after
/// its element count, a fixed block as its image, any other value as its fields in table order.
/// Its texts and lists must fit their prefixes (check_backtest_stream has seen to that).
template <class V>
void put(ByteBuffer& out, const V& v) {
    if constexpr (std::integral<V>) {
        put_le(out, v);
    } else if constexpr (std::same_as<V, std::string>) {
        put_le(out, static_cast<TextPrefix>(v.size()));
        put_bytes(out, v);
    } else if constexpr (IsList<V>::value) {
        put_le(out, static_cast<ListCount>(v.size()));
        if constexpr (FixedBlock<typename V::value_type>) {
            put_bytes(out, std::as_bytes(std::span(v)));  // their reserved bytes are zero
        } else {
            for (const auto& e : v) put(out, e);
        }
    } else if constexpr (FixedBlock<V>) {
        put_bytes(out, std::as_bytes(std::span(&v, 1)));
    } else {
        for_each_field<V>([&](auto i) { put(out, v.*kField<V, decltype(i)::value>.ptr); });
    }
}

// ---- the limits of the prefixes, checked before anything is written ----

/// Prefixes the place of a failure found inside element `i` of a list.
void name_element(StreamLimitError& e, size_t i) {
    std::string at(1, '[');
    at += std::to_string(i);
    at += e.field.empty() ? "]" : "].";
    e.field.insert(0, at);
}

/// Describes a text or list of `size` bytes or elements, too long for its prefix; false. Out of
/// line, so that the checks it ends stay small enough to be inlined.
[[gnu::cold, gnu::noinline]] bool too_long(StreamLimitError& error, uint64_t size, bool is_list) {
    error = {{}, size, is_list};
    return false;
}

/// Adds to `total` the bytes that the texts and lists inside `v` take beyond its fixed size;
/// false at the first text or list too long for its prefix, which `error` then describes,
/// named relative to `v` (an empty name for `v` itself). Names are made only once one is found.
template <class V>
bool fits(const V& v, size_t& total, StreamLimitError& error) {
    if constexpr (std::integral<V> || FixedBlock<V>) {
        return true;
    } else if constexpr (std::same_as<V, std::string>) {
        if (v.size() > kMaxStreamText) return too_long(error, v.size(), false);
        total += v.size();
        return true;
    } else if constexpr (IsList<V>::value) {
        using E = typename V::value_type;
        if (v.size() > kMaxStreamList) return too_long(error, v.size(), true);
        total += v.size() * stream_fixed_size<E>();
        if constexpr (!FixedBlock<E>) {
            size_t i = 0;
            for (const E& e : v) {  // by iterator: the length is read once
                if (!fits(e, total, error)) {
                    name_element(error, i);
                    return false;
                }
                ++i;
            }
        }
        return true;
    } else {
        const bool failed = any_field<V>([&](const auto& f) {
            using Field = typename std::remove_cvref_t<decltype(f)>::Value;
            if (fits(v.*f.ptr, total, error)) return false;
            // The fields of a nested value are named as they stand in it.
            if constexpr (!HasFieldTable<Field>) error.field.insert(0, f.name);
            return true;
        });
        return !failed;
    }
}

/// The exact length of the stream of `backtest`, or the first text or list (in stream order)
/// too long for its prefix.
Result<size_t, StreamLimitError> check_backtest_stream(const BacktestData& backtest) {
    size_t total = kEmptyBacktestStreamSize;
    StreamLimitError error;
    if (!fits(backtest, total, error)) return error;
    return total;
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

Result<Ok, StreamLimitError> encode_backtest(const BacktestData& backtest, ByteBuffer& buffer) {
    auto size = check_backtest_stream(backtest);
    if (!size) return std::move(size).error();
    buffer.clear();  // keeps its storage, which grows to the largest stream written
    buffer.reserve(size.value());
    put(buffer, backtest);
    // The fixed sizes counted from the tables against the bytes the writer put down.
    TIQ_CHECK(buffer.size() == size.value(),
              "backtest stream length differs from its computed size");
    return Ok{};
}

}  // namespace tiq
