// The per-object borrow flag: many readers or one writer, refused (never waited for) on conflict.
#pragma once

#include <Python.h>

#include <cstdint>

#include "messages.hpp"

namespace tiq::py {

/// 0 free, n > 0 readers, -1 one writer.
struct BorrowFlag {
    int64_t state = 0;
};

/// Holds shared or exclusive access for its lifetime; false when refused (RuntimeError set).
class Borrow {
  public:
    /// Read access; refused while a writer holds the flag.
    static Borrow shared(BorrowFlag& f) noexcept {
        if (f.state < 0) return fail(kMsgAlreadyMutablyBorrowed);
        ++f.state;
        return Borrow(&f, Mode::Shared);
    }
    /// Write access; refused while anyone holds the flag.
    static Borrow exclusive(BorrowFlag& f) noexcept {
        if (f.state != 0) return fail(kMsgAlreadyBorrowed);
        f.state = -1;
        return Borrow(&f, Mode::Exclusive);
    }
    Borrow(const Borrow&) = delete;
    Borrow& operator=(const Borrow&) = delete;
    Borrow(Borrow&& o) noexcept : f_(o.f_), mode_(o.mode_) { o.f_ = nullptr; }
    ~Borrow() {
        if (f_) f_->state = mode_ == Mode::Exclusive ? 0 : f_->state - 1;
    }
    /// True when access was granted.
    explicit operator bool() const noexcept { return f_ != nullptr; }

  private:
    enum class Mode { Shared, Exclusive };
    Borrow(BorrowFlag* f, Mode mode) noexcept : f_(f), mode_(mode) {}
    static Borrow fail(const char* msg) noexcept {
        PyErr_SetString(PyExc_RuntimeError, msg);
        return Borrow(nullptr, Mode::Shared);
    }
    BorrowFlag* f_;
    Mode mode_;
};

}  // namespace tiq::py
