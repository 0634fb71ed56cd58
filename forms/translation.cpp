/*
 * Supplies the translator that leaves every text in English and fills the numbered places in
 * patterns. Each fill replaces the first match only and leaves a pattern without one unchanged.
 */
#include "translation.h"

#include <utility>

namespace brinemark {

namespace {

class English final : public Translator {
public:
    std::string translate(const char*, const char* english) const override { return english; }
    std::string language() const override { return {}; }
};

}  // namespace

Translator& untranslated()
{
    static English english;
    return english;
}

std::string fillPattern(std::string pattern, const std::string& value)
{
    if (const auto at = pattern.find("%1"); at != std::string::npos)
        pattern.replace(at, 2, value);
    return pattern;
}

std::string fillPattern(std::string pattern, int value)
{
    return fillPattern(std::move(pattern), std::to_string(value));
}

std::string fillPattern(std::string pattern, const std::string& first, const std::string& second)
{
    // "%2" goes first, so that a "%2" inside the first value is left as text.
    if (const auto at = pattern.find("%2"); at != std::string::npos)
        pattern.replace(at, 2, second);
    return fillPattern(std::move(pattern), first);
}

}  // namespace brinemark
