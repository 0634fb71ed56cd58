#pragma once

#include <string>

// Marks a text in a table for the translation tools, which read it as Qt's QT_TRANSLATE_NOOP; the
// text itself is looked up where it is shown, with Translator::translate and the same context.
#define BRINEMARK_TEXT(context, english) english

namespace brinemark {

// The player's language. Texts are written in English and looked up by their context (the screen
// that shows them) and their English; a text without a translation stays English.
class Translator {
public:
    virtual ~Translator() = default;
    virtual std::string translate(const char* context, const char* english) const = 0;
    // The language as a code ("de"), empty for English.
    virtual std::string language() const = 0;
};

// English, the texts as written.
Translator& untranslated();

// A pattern's "%1" replaced by the value: "Die %1".
std::string fillPattern(std::string pattern, const std::string& value);
std::string fillPattern(std::string pattern, int value);
// "%1" and "%2" replaced: "ROUND %1 OF %2".
std::string fillPattern(std::string pattern, const std::string& first, const std::string& second);

}  // namespace brinemark
