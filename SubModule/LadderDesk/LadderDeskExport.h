#pragma once
// Symbols the desk library exports: its factories and the panel classes the
// tests reach through the static panel library.
#define LADDERDESK_EXPORT __attribute__((visibility("default")))
