#include "rules_pages.h"

namespace brinemark {

void defineRulesPages(Platform&, GlobalState&) {}

}  // namespace brinemark
