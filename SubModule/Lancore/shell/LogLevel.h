#pragma once

// Log levels for WindowManager::LogOutput and its kin, usable without the
// logging library's headers. The values are the library's own.
namespace spdlog {
namespace level {
enum level_enum : int;
}
} // namespace spdlog

namespace LOZ_SC_Space {
namespace LogLevel {
constexpr spdlog::level::level_enum trace = static_cast<spdlog::level::level_enum>(0);
constexpr spdlog::level::level_enum debug = static_cast<spdlog::level::level_enum>(1);
constexpr spdlog::level::level_enum info = static_cast<spdlog::level::level_enum>(2);
constexpr spdlog::level::level_enum warn = static_cast<spdlog::level::level_enum>(3);
constexpr spdlog::level::level_enum err = static_cast<spdlog::level::level_enum>(4);
constexpr spdlog::level::level_enum critical = static_cast<spdlog::level::level_enum>(5);
} // namespace LogLevel
} // namespace LOZ_SC_Space
