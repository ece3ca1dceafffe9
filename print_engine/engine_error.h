#pragma once
// How the engine reports a refused argument or a failed step to its caller:
// the run-time error number and its description, as the engine's windows
// show them ("18  There is no job for print, ...").
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace print_engine {

struct EngineError {
    int32_t Number = 0;
    std::string Description;
    bool operator==(const EngineError&) const = default;
};

// Numbers of the run time that the engine's callers know.
inline constexpr int32_t ErrOverflow = 6;
inline constexpr int32_t ErrSubscriptOutOfRange = 9;
inline constexpr int32_t ErrNoJob = 18;
inline constexpr int32_t ErrObjectNotSet = 91;
inline constexpr int32_t ErrInvalidPropertyValue = 380;

EngineError Overflow();
// "Subscript out of range: " + what.
EngineError SubscriptOutOfRange(const std::string& what);
EngineError ObjectNotSet(const std::string& what);
EngineError NoJob();
// "Invalid property value: " + what (error 380): a length or size the
// drawing cannot take, an unknown fill style.
EngineError InvalidPropertyValue(const std::string& what);
// A refused property value: error 9 with the property's own text.
EngineError InvalidValue(std::string description);

// A value or the error that stopped the operation.
template <class T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(EngineError error) : m_state(std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(m_state); }
    const T& value() const { return std::get<0>(m_state); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    const EngineError& error() const { return std::get<1>(m_state); }

private:
    std::variant<T, EngineError> m_state;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(EngineError error) : m_error(std::move(error)) {}

    bool ok() const { return !m_error; }
    explicit operator bool() const { return ok(); }
    const EngineError& error() const { return *m_error; }

private:
    std::optional<EngineError> m_error;
};

} // namespace print_engine
