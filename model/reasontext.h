#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

// Why the player refuses a file is told to the user in a sentence. The
// sentences are English here, marked for Qt's lupdate, which reads the
// marks below whatever defines them, and put in the user's language by the
// translator the program installs.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

// The context every reason's text is marked with.
inline constexpr const char* reasonContext = "ModelReason";

// Returns text in the user's language, or text itself where it has none.
using ReasonTranslator = std::function<std::string(const char* context, const char* text)>;
// Once, before any file is read; without one every reason stays English.
void setReasonTranslator(ReasonTranslator translator);

// text, marked with QT_TRANSLATE_NOOP(reasonContext's text, ...), in the
// user's language, with %1, %2, ... replaced by the arguments in order.
std::string reasonText(const char* text, std::initializer_list<std::string> arguments = {});

// Writes a count with its digits grouped as the user's language groups
// them; without one, in threes with commas, as English does.
using CountWriter = std::function<std::string(std::uint64_t count)>;
void setCountWriter(CountWriter writer);
std::string countText(std::uint64_t count);
