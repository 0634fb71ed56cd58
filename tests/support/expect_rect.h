/*
 * Compares a control's position and size with an expected rectangle and names the control in any
 * failure.
 */
#pragma once

#include <gtest/gtest.h>

#include "controls.h"

namespace brinemark::testing {

struct Rect {
    float left, top, width, height;
};

// Checks a control's rectangle in twips.
inline void expectRect(const Control& control, Rect r)
{
    // Exact comparison, without a tolerance; a mismatch does not stop the remaining checks.
    EXPECT_EQ(control.Left, r.left) << control.name;
    EXPECT_EQ(control.Top, r.top) << control.name;
    EXPECT_EQ(control.Width, r.width) << control.name;
    EXPECT_EQ(control.Height, r.height) << control.name;
}

}  // namespace brinemark::testing
