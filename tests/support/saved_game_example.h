#pragma once

#include <string>

namespace brinemark::testing {

// A saved game as the program writes it: four players, seat 2 to play in round 3, no computer
// opponent, the totals 14, 9, 0 and 21, sound on and the desktop hidden.
inline const std::string ExampleFile = "4\r\n2\r\n3\r\n0\r\n14\r\n9\r\n0\r\n21\r\n1\r\n1\r\n";

}  // namespace brinemark::testing
