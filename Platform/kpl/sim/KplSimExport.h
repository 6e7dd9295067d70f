/*
 * Defines the macro that exports a class from its shared library.
 */
#pragma once
#if defined(_WIN32)
#define KPLSIM_EXPORT __declspec(dllexport)
#else
#define KPLSIM_EXPORT __attribute__((visibility("default")))
#endif
