#pragma once

#include <array>

#include "game_size.h"
#include "layout.h"

namespace brinemark::layout {

// Where the title screen's controls stand.
struct TitleLayout {
    // The controls sit inside the panel, whose inside starts at (-30, -120) in the window.
    static constexpr float PanelLeft = -30, PanelTop = -120;
    float width = 5445, height = 6570;
    Box panel{PanelLeft, PanelTop, 5640, 6720};
    Box title{PanelLeft + 360, PanelTop + 240, 4755, 1575};
    Box picture{PanelLeft + 360, PanelTop + 2100, 4800, 3120};
    Box restartButton{PanelLeft + 780, PanelTop + 5340, 3975, 435};
    Box okButton{PanelLeft + 960, PanelTop + 5880, 1695, 435};
    Box exitButton{PanelLeft + 2880, PanelTop + 5880, 1695, 435};
    Box notice{PanelLeft + 0, PanelTop + 6360, 5535, 285};
};
inline constexpr TitleLayout Title{};

}  // namespace brinemark::layout
