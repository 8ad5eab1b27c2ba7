// Result<T, E>: either a usable value or the error that kept it from being made. Never throws.
#pragma once

#include <cassert>
#include <type_traits>
#include <utility>
#include <variant>

namespace tiq {

/// The empty success value of an operation that only reports failure.
struct Ok {};

/// A value of T, or an error of E. Expected failures travel as values; only a broken invariant
/// throws.
template <class T, class E>
class [[nodiscard]] Result {
  public:
    /// A success holding `value`.
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    /// A failure holding `error`.
    Result(E error) : v_(std::in_place_index<1>, std::move(error)) {}

    /// True for a success.
    bool ok() const noexcept { return v_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    /// The value of a success (only then: asserted in debug builds).
    T& value() & noexcept {
        assert(ok());
        return *std::get_if<0>(&v_);
    }
    const T& value() const& noexcept {
        assert(ok());
        return *std::get_if<0>(&v_);
    }
    T&& value() && noexcept {
        assert(ok());
        return std::move(*std::get_if<0>(&v_));
    }
    /// The error of a failure (only then: asserted in debug builds).
    E& error() & noexcept {
        assert(!ok());
        return *std::get_if<1>(&v_);
    }
    const E& error() const& noexcept {
        assert(!ok());
        return *std::get_if<1>(&v_);
    }
    E&& error() && noexcept {
        assert(!ok());
        return std::move(*std::get_if<1>(&v_));
    }

  private:
    std::variant<T, E> v_;
};

}  // namespace tiq

#define TIQ_CONCAT_(a, b) a##b
#define TIQ_CONCAT(a, b) TIQ_CONCAT_(a, b)

/// Evaluates a Result expression; on failure returns its error from the enclosing function,
/// otherwise binds the value to `lhs`.
#define TIQ_TRY(lhs, expr)                                        \
    auto&& TIQ_CONCAT(tiq_try_, __LINE__) = (expr);               \
    if (!TIQ_CONCAT(tiq_try_, __LINE__).ok())                     \
        return std::move(TIQ_CONCAT(tiq_try_, __LINE__)).error(); \
    lhs = std::move(TIQ_CONCAT(tiq_try_, __LINE__)).value()

/// Evaluates a Result expression for its failure only.
#define TIQ_TRY_VOID(expr)                                                \
    do {                                                                  \
        auto&& tiq_try_void_ = (expr);                                    \
        if (!tiq_try_void_.ok()) return std::move(tiq_try_void_).error(); \
    } while (0)
