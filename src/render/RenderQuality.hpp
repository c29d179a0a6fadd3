#pragma once

namespace gb {

/// What the renderer may spend on looks. A quality preset picks one of these; the window reads
/// `multisamples` when it opens, the scene renderer the rest every frame.
struct RenderQuality {
    int multisamples = 4;     ///< samples per pixel of the window (0 or 1: none)
    bool softShadows = true;  ///< a 3 × 3 filtered kernel instead of one filtered tap
    bool shadows = true;      ///< the sun casts shadows at all

    /// The presets from cheapest to finest: 0 low, 1 medium, 2 high (the default); numbers
    /// outside are clamped.
    static RenderQuality Preset(int level) {
        if (level <= 0) return {0, false, false};
        if (level == 1) return {2, false, true};
        return {};
    }
    /// The quality the renderer draws with now; an options panel sets it.
    static RenderQuality& Current() {
        static RenderQuality current;
        return current;
    }
};

}  // namespace gb
