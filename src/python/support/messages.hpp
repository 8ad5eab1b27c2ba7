// The boundary's fixed texts, each written once.
#pragma once

namespace tiq::py {

inline constexpr const char* kMsgOutOfRange = "out of range integral type conversion attempted";
inline constexpr const char* kMsgCantDelete = "can't delete attribute";
inline constexpr const char* kMsgAlreadyBorrowed = "Already borrowed";
inline constexpr const char* kMsgAlreadyMutablyBorrowed = "Already mutably borrowed";
inline constexpr const char* kMsgExpectedChar = "expected a string of length 1";
inline constexpr const char* kMsgStrNotList = "a str is not accepted where a list is expected";
inline constexpr const char* kMsgNoSubinterpreters = "tiq._lib does not support sub-interpreters";
inline constexpr const char* kMsgInternalFault = "internal fault";
/// Followed by the class's name, "<unknown>" when it cannot be had.
inline constexpr const char* kMsgNoConstructor = "No constructor defined for ";
/// Followed by " class <Class>", or by " `<Class>.<attribute>`" for a class attribute.
inline constexpr const char* kMsgInitializing = "An error occurred while initializing";

}  // namespace tiq::py
