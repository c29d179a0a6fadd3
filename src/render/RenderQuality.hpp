#pragma once

namespace gb {

/// How the window smooths the edges of shapes. `Auto` multisamples where the GL offers it (a
/// software GL only for captures, where it costs no player frames) and runs the edge filter
/// where the window got no multisampling; the others force one way (tests, screenshots).
enum class Antialiasing { Auto, Multisample, Filter, Off };

/// What the renderer may spend on looks. A quality preset picks one of these; the window reads
/// `multisamples` when it opens, the scene renderer the rest every frame.
struct RenderQuality {
    int multisamples = 4;     ///< samples per pixel of the window (0 or 1: none)
    bool softShadows = true;  ///< a 3 × 3 filtered kernel instead of one filtered tap
    bool shadows = true;      ///< the sun casts shadows at all
    bool edgeFilter = true;   ///< the edge filter smooths the frame when the window has no multisampling

    /// The presets from cheapest to finest: 0 low, 1 medium, 2 high (the default); numbers
    /// outside are clamped.
    static RenderQuality Preset(int level) {
        if (level <= 0) return {0, false, false, false};
        if (level == 1) return {2, false, true, true};
        return {};
    }
    /// The quality the renderer draws with now; an options panel sets it.
    static RenderQuality& Current() {
        static RenderQuality current;
        return current;
    }
};

}  // namespace gb
