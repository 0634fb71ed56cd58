#pragma once

namespace brinemark {

// Lets assistive tools see a label that has a click handler as a button they can press.
// Installing more than once has no further effect.
void installAccessibleViews();

}  // namespace brinemark
