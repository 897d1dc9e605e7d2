#pragma once

namespace variorbe::energy {

// Element indexes of the plotted points are 16-bit: past this many points the plot
// already holds every distance many times over, and further changes add nothing.
inline constexpr int kMaxPoints = 32767;

// Top-left corner of the point of distance d (1 to 40), in twips of the panel:
// the energy 6000 / d is drawn above the distance axis at y 6600.
double pointLeft(int distance);
double pointTop(int distance);

} // namespace variorbe::energy
